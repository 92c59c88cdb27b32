#include "importer/api_importer.h"

#include "core/process.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "core/process.h"
#include "importer/binary_importer.h"
#include "importer/partial_file.h"
#include "mirolt-service/service-standin.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <future>
#include <stop_token>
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

// A file that cannot be opened reads as an empty string, so a missing destination shows up as a
// mismatch in the comparison that follows.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the caller goes on. Opening it also truncates whatever was there.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A real export of one album by `artist`, padded by a long cover text so that it arrives in
// several pieces.
std::string sampleExport(const std::string& artist, size_t coverBytes = 4000) {
  // Tests compare a stored file with the result of a second call, so the same artist and cover
  // size have to give the same bytes.
  api::AlbumList list;
  auto album = std::make_shared<api::Album>();
  album->ID = "album-1";
  album->Artist = artist;
  album->Album = "First Light";
  album->Art = "data:image/png;base64," + std::string(coverBytes, 'A');
  list.Albums.push_back(album);
  list.TotalAlbums = 1;
  auto bytes = list.ExportAsBinary();
  return std::string(bytes->begin(), bytes->end());
}

// The first artist of the export at `path`, or why it does not decode.
std::string firstArtistOf(const fs::path& path) {
  auto albums = Decode(path.string());
  // The reason is returned as text instead of failing here, so a comparison with an artist's name
  // prints why the file did not decode.
  if (!albums) return "error: " + albums.error().text;
  return albums->Albums.empty() ? "no albums" : albums->Albums.front()->Artist;
}

class ApiImporter : public ::testing::Test {
 protected:
  // The service has to be listening before its port can name the folder. The port keeps test
  // processes that run at the same time apart, and removing the folder first clears what an
  // aborted run with the same port left.
  void SetUp() override {
    ASSERT_TRUE(m_service.Listening());
    m_dir = fs::temp_directory_path() / fmt::format("mirolt-api-importer-{}", m_service.Port());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    m_service.SetKey(kKey);
    m_service.SetExport(sampleExport("Downloaded"));
  }
  void TearDown() override { fs::remove_all(m_dir); }

  DownloadOptions Options() const {
    DownloadOptions options;
    options.destination = Destination();
    return options;
  }
  fs::path Destination() const { return m_dir / kCacheFileName; }
  // Whatever is in the folder apart from the destination: left-over partial files.
  std::vector<fs::path> Leftovers() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
      // The iterator yields m_dir joined with the file name, just as Destination() is built, so
      // comparing the paths as they stand is enough.
      if (entry.path() != Destination()) found.push_back(entry.path());
    }
    return found;
  }

  // The base path is part of Url(), so a download has to append to it: the request arrives as
  // /api/export, not /export.
  ServiceStandIn m_service{"/api"};
  test::LogCapture m_log;
  fs::path m_dir;
};

TEST_F(ApiImporter, StoresAndReturnsTheCollectionOfA200) {
  // The old file is longer than the new export, at over 9000 bytes against a little over 4000, so
  // writing over it without truncating would leave a tail that the byte comparison finds.
  writeFile(Destination(), "an older, longer cache file that must not shine through" + std::string(9000, '.'));
  auto result = GetFromAPI(m_service.Url(), kKey, Options());
  ASSERT_TRUE(result) << result.error().detail;

  ASSERT_EQ(result->Albums.size(), 1u);
  EXPECT_EQ(result->Albums.front()->Artist, "Downloaded");
  EXPECT_EQ(readFile(Destination()), sampleExport("Downloaded"));
  auto request = m_service.LastRequest();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->path, "/api/export");
  EXPECT_EQ(request->Header("X-Collection-Key"), kKey);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_TRUE(m_log.Lines().empty());
#if defined(__unix__) || defined(__APPLE__)
  auto perms = fs::status(Destination()).permissions();
  // This is mode 0644, while a partial file is created as 0600, so the permissions have to be
  // widened before the download is finished.
  EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::others_read);
#endif
}

TEST_F(ApiImporter, SlowButSteadyBodyIsNotMistakenForAStall) {
  const std::string small = sampleExport("Slow", 100);
  m_service.SetExport(small);
  m_service.SetMode(Mode::SlowDrip);
  // Dividing by six and adding one gives at most six pieces. Six pauses of 60 ms make 360 ms,
  // which is longer than the 200 ms stall limit, so the test fails if that limit is applied to the
  // whole transfer instead of to the gap between pieces.
  m_service.SetDrip(small.size() / 6 + 1, 60ms);  // about 0.4 s in all, never 200 ms without a byte
  DownloadOptions options = Options();
  options.stallTimeout = 200ms;
  ASSERT_TRUE(GetFromAPI(m_service.Url(), kKey, options));
  EXPECT_EQ(readFile(Destination()), small);
}

// Every failure leaves the saved collection as it was, still decoding, and no partial file beside
// it; the failure says which kind it was and the log line carries the status.
TEST_F(ApiImporter, FailuresKeepTheSavedCollection) {
  // One row of the table: how the service behaves, what the caller passes, and the failure that
  // must come out. The status field matters for Mode::FixedStatus; an empty adjust leaves the
  // default options alone.
  struct Case {
    std::string name;
    Mode mode;
    int status = 0;
    std::optional<std::string> body;  // nothing: the sample export
    std::string key = kKey;
    std::function<void(DownloadOptions&)> adjust = {};
    DownloadFailure expected;
    long expectedStatus;  // -1: any (a cancel may come before or after the answer's head)
  };
  std::stop_source cancelled;
  // The stop is requested before the loop starts, so the download in the cancelled case gets a
  // token that has already fired and the result does not depend on timing.
  cancelled.request_stop();
  const Case cases[] = {
      {"204", Mode::NoContent, 0, std::nullopt, kKey, {}, DownloadFailure::CollectionEmpty, 204},
      {"401", Mode::FixedStatus, 401, std::nullopt, kKey, {}, DownloadFailure::KeyRefused, 401},
      {"403", Mode::FixedStatus, 403, std::nullopt, kKey, {}, DownloadFailure::KeyRefused, 403},
      {"404", Mode::FixedStatus, 404, std::nullopt, kKey, {}, DownloadFailure::KeyRefused, 404},
      {"other key", Mode::Serve, 0, std::nullopt, "11111111-2222-3333-4444-555555555555", {}, DownloadFailure::KeyRefused, 404},
      {"500", Mode::FixedStatus, 500, std::nullopt, kKey, {}, DownloadFailure::ServiceFailed, 500},
      {"503", Mode::FixedStatus, 503, std::nullopt, kKey, {}, DownloadFailure::ServiceFailed, 503},
      {"redirect", Mode::Redirect, 0, std::nullopt, kKey, {}, DownloadFailure::ServiceFailed, 302},
      {"HTML maintenance page", Mode::Serve, 0,
       "<!DOCTYPE html><html><body><h1>Down for maintenance</h1></body></html>", kKey, {},
       DownloadFailure::NotAnExport, 200},
      {"4 KB of junk", Mode::Serve, 0, std::string(4096, '\x7f'), kKey, {}, DownloadFailure::NotAnExport, 200},
      {"framed junk", Mode::Serve, 0, "MIROLT" + std::string(4096, '\x7f') + "251225", kKey, {},
       DownloadFailure::NotAnExport, 200},
      {"export without its end", Mode::Serve, 0, sampleExport("Cut").substr(0, 3000), kKey, {},
       DownloadFailure::NotAnExport, 200},
      {"empty 200", Mode::Serve, 0, std::string(), kKey, {}, DownloadFailure::NotAnExport, 200},
      {"announced too large", Mode::Serve, 0, std::nullopt, kKey, [](DownloadOptions& o) { o.maxBytes = 1000; },
       DownloadFailure::TooLarge, 200},
      {"endless stream", Mode::Endless, 0, std::nullopt, kKey, [](DownloadOptions& o) { o.maxBytes = 100'000; },
       DownloadFailure::TooLarge, 200},
      {"trickle", Mode::SlowDrip, 0, std::nullopt, kKey,
       [](DownloadOptions& o) {
         // The body has over 4000 bytes and comes one byte every 20 ms, which would take more than
         // 80 seconds. The gaps are short, so it is the limit on the whole transfer that has to
         // end it; the huge minimum rate keeps the body's size from earning noticeable extra time.
         o.overallTimeBase = 300ms;
         o.minimumBytesPerSecond = 1 << 30;
       },
       DownloadFailure::TimedOut, 200},
      {"cut short", Mode::CutShort, 0, std::nullopt, kKey, {}, DownloadFailure::ConnectionLost, 200},
      {"cancelled", Mode::Serve, 0, std::nullopt, kKey, [&](DownloadOptions& o) { o.cancel = cancelled.get_token(); },
       DownloadFailure::Cancelled, -1},
  };
  // Set once for the whole table, since the trickle case is the only one that uses Mode::SlowDrip.
  m_service.SetDrip(1, 20ms);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The service, the log and the destination are shared by the cases, so each round sets them
    // again. Without this a case could pass or fail because of what the one before it left.
    writeFile(Destination(), sampleExport("Saved"));
    m_service.SetMode(c.mode);
    m_service.SetFixedStatus(c.status);
    // An absent body and an empty one differ here: nullopt serves the sample export, while the
    // empty string of the "empty 200" case is served as a body of zero bytes.
    m_service.SetExport(c.body.value_or(sampleExport("Downloaded")));
    DownloadOptions options = Options();
    if (c.adjust) c.adjust(options);
    m_log.Clear();

    auto result = GetFromAPI(m_service.Url(), c.key, options);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, c.expected) << result.error().Text() << ": " << result.error().detail;
    if (c.expectedStatus >= 0) EXPECT_EQ(result.error().status, c.expectedStatus);
    EXPECT_EQ(firstArtistOf(Destination()), "Saved");
    EXPECT_TRUE(Leftovers().empty());
    auto lines = m_log.Lines();
    // Decode logs a line of its own for bytes it rejects. Those lines are dropped so that the
    // count below covers just the download's own line.
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("Error decoding file: "); });
    // An empty collection is an ordinary answer for the user's account, so it is returned as a
    // failure but must leave no error in the log.
    if (c.expected == DownloadFailure::CollectionEmpty) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(lines[0].starts_with("Error fetching albums: ")) << lines[0];
      // The line ends with the status of the result itself, for example ", 401" and a line break,
      // so this also holds for the cancelled case, whose status is not fixed.
      EXPECT_TRUE(lines[0].ends_with(fmt::format(", {}\n", result.error().status))) << lines[0];
      EXPECT_EQ(lines[0].find(c.key), std::string::npos) << "the key must not be logged";
    }
  }
}

// The HTTP status belongs in the text only where it helps: a refused key with 401 shows it, while
// a body that is not an export came with 200 and leaves it out.
TEST_F(ApiImporter, CausesTellTheFailuresApart) {
  struct Case {
    DownloadError error;
    std::string cause;
  };
  const Case cases[] = {
      {{DownloadFailure::KeyRefused, 401, ""}, "the service refused the collection key (HTTP 401)"},
      {{DownloadFailure::ServiceFailed, 502, ""}, "the service failed (HTTP 502)"},
      {{DownloadFailure::NoConnection, 0, ""}, "no connection to the service"},
      {{DownloadFailure::TimedOut, 0, ""}, "the service did not answer in time"},
      {{DownloadFailure::NotAnExport, 200, ""}, "the service sent something that is not a collection export"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.Cause(), c.cause);
}

TEST_F(ApiImporter, UnreachableOrSilentServiceIsToldApartWithStatus0) {
  ServiceStandIn silent;
  silent.SetKey(kKey);
  silent.SetMode(Mode::NeverAnswer);
  ServiceStandIn stopped;
  // Stopping a service that was already listening gives a URL whose port has no listener any more,
  // so the connection is refused instead of timing out.
  stopped.Stop();

  struct Case {
    std::string url;
    DownloadFailure expected;
  };
  for (const auto& c : {Case{stopped.Url(), DownloadFailure::NoConnection}, Case{silent.Url(), DownloadFailure::TimedOut}}) {
    SCOPED_TRACE(c.url);
    m_log.Clear();
    writeFile(Destination(), "previous export");
    DownloadOptions options = Options();
    // This bounds the wait for the silent service, which accepts the request and sends nothing;
    // the stopped one fails without needing it.
    options.stallTimeout = 300ms;
    auto result = GetFromAPI(c.url, kKey, options);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, c.expected);
    // No response head arrived in either case, so there is no HTTP status to report and 0 stands
    // for that.
    EXPECT_EQ(result.error().status, 0);
    EXPECT_EQ(readFile(Destination()), "previous export");
    ASSERT_EQ(m_log.Lines().size(), 1u);
    EXPECT_TRUE(m_log.Lines()[0].starts_with("Error fetching albums: ")) << m_log.Lines()[0];
    EXPECT_TRUE(m_log.Lines()[0].ends_with(", 0\n")) << m_log.Lines()[0];
  }
}

TEST_F(ApiImporter, ABodyThatStallsMidwayIsAbandoned) {
  m_service.SetMode(Mode::SlowDrip);
  // The pause of 2 s is far beyond the 300 ms limit, and 100 bytes are only a small part of the
  // export. The head has arrived by then, so the log line ends in 200, unlike the 0 of a service
  // that never answers.
  m_service.SetDrip(100, 2s);
  writeFile(Destination(), "previous export");
  DownloadOptions options = Options();
  options.stallTimeout = 300ms;
  auto result = GetFromAPI(m_service.Url(), kKey, options);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, DownloadFailure::TimedOut);
  EXPECT_EQ(readFile(Destination()), "previous export");
  EXPECT_TRUE(m_log.Contains("Error fetching albums: nothing received for 300 ms, 200\n"));
}

TEST_F(ApiImporter, AFailedWriteIsAStoreFailureNamingThePath) {
  DownloadOptions options;
  // The folder is never created, so the partial file cannot be opened beside the destination. The
  // download has to report this and not create the folder itself.
  options.destination = m_dir / "missing-folder" / kCacheFileName;
  auto result = GetFromAPI(m_service.Url(), kKey, options);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, DownloadFailure::StoreFailed);
  EXPECT_NE(result.error().detail.find("missing-folder"), std::string::npos) << result.error().detail;
}

TEST_F(ApiImporter, ALineBreakInTheKeyIsNeverSent) {
  // On the wire a line break ends a header line, so the rest of this key would be read as a second
  // header. The request count of 0 shows that the key is refused before a request goes out.
  auto result = GetFromAPI(m_service.Url(), std::string(kKey) + "\r\nX-Injected: 1", Options());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, DownloadFailure::KeyRefused);
  EXPECT_EQ(m_service.RequestCount(), 0);
}

// Both downloads write while the other is still running; at every moment the cache file is either
// the old export or a complete new one, never a mix.
TEST_F(ApiImporter, OverlappingDownloadsEachLeaveACompleteFile) {
  writeFile(Destination(), "previous export");
  m_service.SetMode(Mode::SlowDrip);
  // Over 4000 bytes in pieces of 500 take at least nine pieces, which keeps both downloads busy
  // long enough for the loop below to read the file many times.
  m_service.SetDrip(500, 10ms);
  const std::string expected = sampleExport("Downloaded");

  auto first = std::async(std::launch::async, [&] { return GetFromAPI(m_service.Url(), kKey, Options()); });
  auto second = std::async(std::launch::async, [&] { return GetFromAPI(m_service.Url(), kKey, Options()); });
  // The second future is polled only once the first is ready; until then the 1 ms wait paces the
  // loop. If the assertion inside returns early, the destructors of the futures still wait for
  // both downloads, so neither outlives the fixture.
  while (first.wait_for(1ms) != std::future_status::ready || second.wait_for(0ms) != std::future_status::ready) {
    std::string seen = readFile(Destination());
    ASSERT_TRUE(seen == "previous export" || seen == expected) << seen.size() << " bytes";
  }
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
  EXPECT_EQ(readFile(Destination()), expected);
  EXPECT_TRUE(Leftovers().empty());
  // Two requests show that both calls really downloaded, rather than one of them reusing the
  // other's result.
  EXPECT_EQ(m_service.RequestCount(), 2);
}

// The end of the program removes the partial file of a download still running; the download
// then fails instead of putting a file in place.
TEST_F(ApiImporter, PartialFilesOfRunningDownloadsGoAtTheEnd) {
  writeFile(Destination(), sampleExport("Saved"));
  m_service.SetMode(Mode::SlowDrip);
  // At 200 bytes per 50 ms the export takes about a second, which leaves time to remove the
  // partial file while the download is still running.
  m_service.SetDrip(200, 50ms);
  auto running = std::async(std::launch::async, [&] { return GetFromAPI(m_service.Url(), kKey, Options()); });
  // A partial file in the folder is the sign that the download has started writing. Without this
  // wait the removal could run before there is anything to remove.
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return !Leftovers().empty(); }, 10000));

  RemovePartialDownloads();
  // Checked before the download has returned, so the removal must be complete when
  // RemovePartialDownloads returns. The same check after get() shows that the download did not
  // create the file again.
  EXPECT_TRUE(Leftovers().empty());
  auto result = running.get();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, DownloadFailure::Cancelled);
  EXPECT_EQ(firstArtistOf(Destination()), "Saved");
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(ApiImporter, StalePartialFilesAreClearedAtStart) {
  const fs::path stale = m_dir / (std::string(kCacheFileName) + ".0123456789abcdef.part");
  const fs::path fresh = m_dir / (std::string(kCacheFileName) + ".fedcba9876543210.part");
  const fs::path unrelated = m_dir / "notes.part";
  // Written just now, but by a process that has ended (past any process ID the system gives),
  // and by this one.
  const fs::path orphaned = m_dir / (std::string(kCacheFileName) + ".99999999-0123456789abcdef.part");
  const fs::path ours =
      m_dir / (std::string(kCacheFileName) + "." + std::to_string(core::ThisProcessId()) + "-0123456789abcdef.part");
  for (const auto& path : {stale, fresh, unrelated, orphaned, ours}) writeFile(path, "partial");
  // The times are set after the files are written, because writing would make them new again.
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::last_write_time(unrelated, fs::file_time_type::clock::now() - std::chrono::hours(1));

  // Two of the five go: stale is an hour old against a limit of 120 seconds, and orphaned is new
  // but names a process that has ended. The others stay because fresh and ours are new, and
  // notes.part, though old, does not carry the cache file's name.
  EXPECT_EQ(ClearStalePartialDownloads(Destination(), std::chrono::seconds(120)), 2);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(orphaned));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(ours));
  EXPECT_TRUE(fs::exists(unrelated));
}

#if defined(__unix__) || defined(__APPLE__)
// A download in progress is readable by its owner only, and names the process writing it.
TEST_F(ApiImporter, APartialFileIsOwnerOnlyAndNamesItsProcess) {
  PartialFile partial(Destination());
  ASSERT_TRUE(partial.Write("partial", 7));
  EXPECT_EQ(fs::status(partial.Path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The dot and the hyphen around the process ID keep a longer number that merely contains it from
  // matching.
  EXPECT_NE(partial.Path().filename().string().find("." + std::to_string(core::ThisProcessId()) + "-"),
            std::string::npos);
}
#endif

#if defined(__unix__) || defined(__APPLE__)
// The HTTP server of the stand-in trims header values, as servers do; the key's blanks are
// checked on the wire instead, with a listener that records the raw request and answers 204.
TEST(ApiImporterWire, AKeyWithBlanksIsSentUnchanged) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The port in the address is still 0, so the system picks a free one; getsockname then writes
  // the real port back for the URL. Listening starts before the thread does, so the client can
  // connect even if accept has not been reached yet.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

  auto raw = std::async(std::launch::async, [listener] {
    int connection = ::accept(listener, nullptr, nullptr);
    std::string request;
    char buffer[1024];
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the headers. A GET has no body to wait for.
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
  DownloadOptions options;
  options.destination = fs::temp_directory_path() / "unused.mrlt";
  auto result = GetFromAPI(url, "  key with blanks \t", options);
  std::string request = raw.get();
  ::close(listener);

  EXPECT_EQ(result.error().kind, DownloadFailure::CollectionEmpty);
  EXPECT_TRUE(request.starts_with("GET /export HTTP/1.1\r\n")) << request;
  // Three spaces follow the colon: one separates name and value, and two belong to the key. The
  // blank and the tab at the key's end must also still be there before the line break.
  EXPECT_NE(request.find("\r\nX-Collection-Key:   key with blanks \t\r\n"), std::string::npos) << request;
}
#endif

}  // namespace
}  // namespace mirolt::importer
