#include "importer/collection-tasks.h"

#include "loading_fixture.h"
#include "support/log_capture.h"

#include <filesystem>

namespace mirolt::importer {
namespace {

using namespace collection;

class ImportAlbumsTest : public test::LoadingFixture {};

TEST_F(ImportAlbumsTest, OutcomesFollowTheDownloadAndTheConfiguredFile) {
  // One row is one import. The expected artist is null where nothing gets loaded, and zero
  // requests means the service must not be contacted at all.
  struct Case {
    const char* name;
    bool withKey;
    const char* api;        // "service" = the stand-in, "stopped" = nothing listening
    service::Mode mode;
    const char* filePath;   // "good", "other", "bad", "" = none
    std::vector<CollectionState> expected;
    const char* expectedArtist;  // first artist once loaded
    int expectedRequests;
  };
  const std::vector<Case> cases = {
      {"no key, no file", false, "service", service::Mode::Serve, "",
       {CollectionStateUnloaded}, nullptr, 0},
      {"unparseable api: no request, file read", true, "http://a b", service::Mode::Serve, "good",
       {CollectionStateIsLoading, CollectionStateLoaded}, "File Artist", 0},
      {"empty collection beats a good file", true, "service", service::Mode::NoContent, "good",
       {CollectionStateInvalidFile}, nullptr, 1},
      {"download then no file", true, "service", service::Mode::Serve, "",
       {CollectionStateUnloaded}, nullptr, 1},
      {"download then another file", true, "service", service::Mode::Serve, "other",
       {CollectionStateIsLoading, CollectionStateLoaded}, "Other Artist", 1},
      {"undecodable file", false, "service", service::Mode::Serve, "bad",
       {CollectionStateInvalidFile}, nullptr, 0},
      // A folder's size reads as 2^63 - 1: the load must end, not size a buffer by it.
      {"a folder as the file", false, "service", service::Mode::Serve, "folder",
       {CollectionStateInvalidFile}, nullptr, 0},
  };
  // The files are written once and shared by the cases, under names relative to the working
  // directory.
  WriteExport("good.mrlt", "File Artist");
  WriteExport("other.mrlt", "Other Artist");
  std::ofstream("bad.mrlt") << "MIROLT garbage 251225";
  std::filesystem::create_directory("folder.mrlt");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // States pile up across cases, so without this the wait below could be met by an earlier
    // case's announcements.
    states.clear();
    // The service's counter runs on over all cases; only the difference belongs to this one.
    int requestsBefore = service.RequestCount();
    service.SetMode(c.mode);
    // An empty name must stay empty to mean no file; otherwise it would become ".mrlt".
    std::string path = std::string(c.filePath).empty() ? "" : std::string(c.filePath) + ".mrlt";
    std::string api = std::string(c.api) == "service" ? service.Url() : c.api;
    ImportAlbums({c.withKey ? kKey : "", api, path}, domain);

    auto seen = WaitForStates(c.expected.size());
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(service.RequestCount() - requestsBefore, c.expectedRequests);
    if (c.expectedArtist) {
      ASSERT_FALSE(Artists().empty());
      EXPECT_EQ(Artists().front(), c.expectedArtist);
    }
  }
  // The successful downloads landed in the cache file.
  EXPECT_TRUE(std::filesystem::exists(kCacheFileName));
}

TEST_F(ImportAlbumsTest, ConnectionErrorFallsBackToTheConfiguredFile) {
  test::LogCapture log;
  WriteExport("good.mrlt", "File Artist");
  // The address is taken while the service still runs, then the service is stopped, so the import
  // meets a port where nobody answers.
  std::string api = service.Url();
  service.Stop();

  ImportAlbums({kKey, api, "good.mrlt"}, domain);

  EXPECT_EQ(WaitForStates(2), (std::vector{CollectionStateIsLoading, CollectionStateLoaded}));
  EXPECT_EQ(Artists(), std::vector<std::string>{"File Artist"});
  EXPECT_TRUE(log.Contains("Cannot connect to Mirolt: connection error\n"));
  // The key must not appear in any log line, including those about the failed connection.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

}  // namespace
}  // namespace mirolt::importer
