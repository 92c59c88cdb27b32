#include "importer/api-importer.h"

#include "core/log.h"
#include "mirolt-service/service-standin.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace mirolt::importer {
namespace {

namespace fs = std::filesystem;
using service::Mode;
using service::ServiceStandIn;
using namespace std::chrono_literals;

constexpr const char* kKey = "0b6e8a1c-3f4d-4c2a-9e7b-5d1f2a3b4c5d";

// A file that can't be opened reads as an empty string, the same as an empty file, so a test for
// emptiness has to check existence separately.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller goes on. Old content is truncated.
  std::ofstream(path, std::ios::binary) << bytes;
}

// An export-like body big enough to arrive in several pieces.
std::string sampleExport(char fill) { return "MIROLT" + std::string(4000, fill) + "251225"; }

class ApiImporter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_service.Listening());
    // The port keeps tests that run at the same time in separate folders, since each has its own
    // listening service. A port can come round again, so remains of an earlier run are removed
    // first.
    m_dir = fs::temp_directory_path() / fmt::format("mirolt-api-importer-{}", m_service.Port());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_service.SetKey(kKey);
    m_service.SetExport(sampleExport('a'));
  }
  void TearDown() override { fs::remove_all(m_dir); }

  DownloadOptions Options() const { return {.destination = Destination()}; }
  fs::path Destination() const { return m_dir / kCacheFileName; }
  // Whatever is in the folder apart from the destination: left-over partial files.
  std::vector<fs::path> Leftovers() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
      // The iterator yields m_dir joined with the file name, the same form Destination() builds,
      // so comparing the paths as text is enough.
      if (entry.path() != Destination()) found.push_back(entry.path());
    }
    return found;
  }

  // The prefix makes the base URL carry a path of its own, so the request is expected at
  // /api/export and not at /export.
  ServiceStandIn m_service{"/api"};
  test::LogCapture m_log;
  fs::path m_dir;
};

TEST_F(ApiImporter, StoresTheWholeBodyOfA200) {
  writeFile(Destination(), "an older, longer cache file that must not shine through");
  ASSERT_TRUE(GetFromAPI(m_service.Url(), kKey, Options()));

  EXPECT_EQ(readFile(Destination()), sampleExport('a'));
  auto request = m_service.LastRequest();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->path, "/api/export");
  EXPECT_EQ(request->Header("X-Collection-Key"), kKey);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_TRUE(m_log.Lines().empty());
#if defined(__unix__) || defined(__APPLE__)
  auto perms = fs::status(Destination()).permissions();
  // The comparison is exact, mode 0644: a file left readable by its owner alone would fail as
  // well. The mask drops the bits outside the permission triplets.
  EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::others_read);
#endif
}

TEST_F(ApiImporter, EmptyBodyOf200IsStoredAsAnEmptyFile) {
  writeFile(Destination(), "old");
  m_service.SetExport("");
  // An empty 200 counts as success and replaces the old file, unlike a 204, which is reported as
  // an empty collection.
  ASSERT_TRUE(GetFromAPI(m_service.Url(), kKey, Options()));
  EXPECT_TRUE(fs::exists(Destination()));
  EXPECT_EQ(fs::file_size(Destination()), 0u);
}

TEST_F(ApiImporter, SlowButSteadyBodyIsNotMistakenForAStall) {
  m_service.SetExport(std::string(400, 'd'));
  m_service.SetMode(Mode::SlowDrip);
  m_service.SetDrip(50, 60ms);  // about half a second in all, never 200 ms without a byte
  // The 400 bytes take 8 pieces of 50, about 480 ms and so more than the 200 ms limit. The test
  // therefore fails if the limit is applied to the whole transfer instead of the gap between
  // bytes.
  ASSERT_TRUE(GetFromAPI(m_service.Url(), kKey, {.destination = Destination(), .stallTimeout = 200ms}));
  EXPECT_EQ(readFile(Destination()), std::string(400, 'd'));
}

// Every failure leaves the cache file as it was and no partial file beside it.
TEST_F(ApiImporter, FailuresLeaveTheCacheUntouched) {
  // The status matters only for FixedStatus and is 0 elsewhere. expectedLog is compared with the
  // end of the line, so the cut-short case pins just the status 200 and leaves the wording before
  // it open.
  struct Case {
    std::string name;
    Mode mode;
    int status;
    std::string key;
    std::string expectedError;
    std::string expectedLog;  // empty: nothing is logged
  };
  const Case cases[] = {
      {"204", Mode::NoContent, 0, kKey, "collection empty", ""},
      {"404", Mode::FixedStatus, 404, kKey, "connection error", "Error fetching albums: unexpected status: 404, 404\n"},
      {"500", Mode::FixedStatus, 500, kKey, "connection error", "Error fetching albums: unexpected status: 500, 500\n"},
      {"other key", Mode::Serve, 0, "11111111-2222-3333-4444-555555555555", "connection error",
       "Error fetching albums: unexpected status: 404, 404\n"},
      {"redirect", Mode::Redirect, 0, kKey, "connection error", "Error fetching albums: unexpected status: 302, 302\n"},
      {"body cut short", Mode::CutShort, 0, kKey, "connection error", ", 200\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing the file and clearing the log for each case keeps one case's outcome from counting
    // in the next; the check for exactly one line depends on it.
    writeFile(Destination(), "previous export");
    m_service.SetMode(c.mode);
    m_service.SetFixedStatus(c.status);
    m_log.Clear();

    auto result = GetFromAPI(m_service.Url(), c.key, Options());
    // Stops the whole test, not just this case, because error() may only be read from a failed
    // result.
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().text, c.expectedError);
    EXPECT_EQ(readFile(Destination()), "previous export");
    EXPECT_TRUE(Leftovers().empty());
    auto lines = m_log.Lines();
    if (c.expectedLog.empty()) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(lines[0].starts_with("Error fetching albums: ")) << lines[0];
      EXPECT_TRUE(lines[0].ends_with(c.expectedLog)) << lines[0];
      EXPECT_EQ(lines[0].find(c.key), std::string::npos) << "the key must not be logged";
    }
  }
}

TEST_F(ApiImporter, UnreachableOrSilentServiceIsAConnectionErrorWithStatus0) {
  ServiceStandIn silent;
  silent.SetKey(kKey);
  silent.SetMode(Mode::NeverAnswer);
  ServiceStandIn stopped;
  stopped.Stop();

  // The stopped service takes no connection, while the silent one never answers and has to be
  // ended by the stall limit. Neither delivers a status line, hence the 0 at the end of the log
  // line.
  for (const std::string& url : {stopped.Url(), silent.Url()}) {
    SCOPED_TRACE(url);
    m_log.Clear();
    writeFile(Destination(), "previous export");
    auto started = std::chrono::steady_clock::now();
    auto result = GetFromAPI(url, kKey, {.destination = Destination(), .stallTimeout = 300ms});
    // A wide bound over the 300 ms limit: it tolerates a slow machine but still catches a download
    // that ignores the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().text, "connection error");
    EXPECT_EQ(readFile(Destination()), "previous export");
    ASSERT_EQ(m_log.Lines().size(), 1u);
    EXPECT_TRUE(m_log.Lines()[0].starts_with("Error fetching albums: ")) << m_log.Lines()[0];
    EXPECT_TRUE(m_log.Lines()[0].ends_with(", 0\n")) << m_log.Lines()[0];
  }
}

TEST_F(ApiImporter, ABodyThatStallsMidwayIsAbandoned) {
  m_service.SetMode(Mode::SlowDrip);
  // The 2 s pause between pieces is far beyond the 300 ms limit. The status had arrived by then,
  // so the log line ends in 200, not in 0 as for a silent service.
  m_service.SetDrip(100, 2s);
  writeFile(Destination(), "previous export");
  auto result = GetFromAPI(m_service.Url(), kKey, {.destination = Destination(), .stallTimeout = 300ms});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text, "connection error");
  EXPECT_EQ(readFile(Destination()), "previous export");
  EXPECT_TRUE(m_log.Contains("Error fetching albums: nothing received for 300 ms, 200\n"));
}

TEST_F(ApiImporter, AFailedWriteReturnsTheFileSystemError) {
  // The parent folder doesn't exist, so the file can't be created. This error has to name the path
  // and goes only to the caller, without a log line.
  auto result = GetFromAPI(m_service.Url(), kKey, {.destination = m_dir / "missing-folder" / kCacheFileName});
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().text, "connection error");
  EXPECT_NE(result.error().text.find("missing-folder"), std::string::npos) << result.error().text;
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ApiImporter, ALineBreakInTheKeyIsNeverSent) {
  auto result = GetFromAPI(m_service.Url(), std::string(kKey) + "\r\nX-Injected: 1", Options());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text, "connection error");
  // The key is refused before any request goes out; a line break inside it would end the header
  // and start another one.
  EXPECT_EQ(m_service.RequestCount(), 0);
}

// Both downloads write while the other is still running; at every moment the cache file is either
// the old export or a complete new one, never a mix.
TEST_F(ApiImporter, OverlappingDownloadsEachLeaveACompleteFile) {
  writeFile(Destination(), "previous export");
  m_service.SetMode(Mode::SlowDrip);
  // The 4012 bytes go out in 9 pieces, roughly 90 ms, which gives the loop below time to read the
  // file many times during the downloads.
  m_service.SetDrip(500, 10ms);
  const std::string expected = sampleExport('a');

  // Futures from std::async wait in their destructors, so a failed ASSERT in the loop still lets
  // both downloads finish before the fixture is torn down.
  auto first = std::async(std::launch::async, [&] { return GetFromAPI(m_service.Url(), kKey, Options()); });
  auto second = std::async(std::launch::async, [&] { return GetFromAPI(m_service.Url(), kKey, Options()); });
  // Goes on until both are ready; the 1 ms wait on the first also paces the reads. A cache file
  // that vanished for a moment would read as empty and fail the check too.
  while (first.wait_for(1ms) != std::future_status::ready || second.wait_for(0ms) != std::future_status::ready) {
    std::string seen = readFile(Destination());
    ASSERT_TRUE(seen == "previous export" || seen == expected) << seen.size() << " bytes";
  }
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
  EXPECT_EQ(readFile(Destination()), expected);
  EXPECT_TRUE(Leftovers().empty());
  // Two requests show that overlapping calls each fetch for themselves.
  EXPECT_EQ(m_service.RequestCount(), 2);
}

#if defined(__unix__) || defined(__APPLE__)
// The HTTP server of the stand-in trims header values, as servers do; the key's blanks are
// checked on the wire instead, with a listener that records the raw request and answers 204.
TEST(ApiImporterWire, AKeyWithBlanksIsSentUnchanged) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // The port stays 0, so the system picks a free one; getsockname below reads it back for the URL.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Listening starts before the client does, so its connection is queued even if the thread hasn't
  // reached accept yet.
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

  auto raw = std::async(std::launch::async, [listener] {
    int connection = ::accept(listener, nullptr, nullptr);
    std::string request;
    char buffer[1024];
    // The header can arrive split over several reads, so the end mark is searched in everything
    // received so far. A closed connection or an error ends the loop as well.
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    const std::string answer = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    ::send(connection, answer.data(), answer.size(), 0);
    ::close(connection);
    return request;
  });
  std::string url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  auto result = GetFromAPI(url, "  key with blanks \t", {.destination = fs::temp_directory_path() / "unused.mrlt"});
  // Waits for the thread, which still uses the listener, before that is closed.
  std::string request = raw.get();
  ::close(listener);

  EXPECT_EQ(result.error().text, "collection empty");
  EXPECT_TRUE(request.starts_with("GET /export HTTP/1.1\r\n")) << request;
  // Three blanks follow the colon: one separator and the two that begin the key. The blank and tab
  // at its end must survive too.
  EXPECT_NE(request.find("\r\nX-Collection-Key:   key with blanks \t\r\n"), std::string::npos) << request;
}
#endif

}  // namespace
}  // namespace mirolt::importer
