/*
 * Tests refreshing a loaded collection, through the Control+R shortcut and by calling
 * RefreshCollection directly. The outcome arrives later as announced states, so the tests wait for
 * a number of states and then compare the whole sequence.
 */
#include "shortcuts/shortcuts.h"

#include "loading_fixture.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace mirolt::shortcuts {
namespace {

using namespace collection;

class RefreshShortcutTest : public test::LoadingFixture {
 protected:
  void SetUp() override {
    LoadingFixture::SetUp();
    cfg.Private.UserID = kKey;
    cfg.Workspace.Api = service.Url();
    cfg.Workspace.FilePath = importer::kCacheFileName;
    // Setting the state is itself announced, so the record is cleared afterwards and each test
    // starts with an empty one.
    domain->SetCollectionState(CollectionStateLoaded);
    states.clear();
  }

  config::Configuration cfg;
};

TEST_F(RefreshShortcutTest, ControlRReloadsTheCollectionWithoutARestart) {
  QWidget window;
  SetShortcuts(&window, &cfg, domain);
  window.show();
  QApplication::setActiveWindow(&window);
  test::LogCapture log;

  // Control+R together with Shift, Alt or Meta must not trigger the refresh.
  for (auto other : {Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | other);
  }
  EXPECT_TRUE(states.empty());
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);  // ignored: already loading

  // Loading is announced twice before the collection is loaded, yet the service counts one export
  // request, so the second key press started no download.
  EXPECT_EQ(WaitForStates(3), (std::vector{CollectionStateIsLoading, CollectionStateIsLoading,
                                           CollectionStateLoaded}));
  EXPECT_EQ(service.RequestCount(service::Route::Export), 1);
  EXPECT_EQ(Artists(), std::vector<std::string>{"Downloaded Artist"});
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Refreshing collection from API\n"});
}

TEST_F(RefreshShortcutTest, WithoutKeyOrApiNothingHappensAndNothingIsLogged) {
  // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
  // types, and the list in the loop needs a single one.
  for (auto clear : {+[](config::Configuration& c) { c.Private.UserID.clear(); },
                     +[](config::Configuration& c) { c.Workspace.Api.clear(); }}) {
    // A fresh copy for each round, so that exactly one setting is missing at a time.
    config::Configuration incomplete = cfg;
    clear(incomplete);
    test::LogCapture log;
    EXPECT_FALSE(RefreshCollection(incomplete, domain));
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(service.RequestCount(), 0);
}

TEST_F(RefreshShortcutTest, FailedDownloadsEndInTheirStates) {
  struct Case {
    service::Mode mode;
    CollectionState final;
    bool logsConnectionError;
  };
  const std::vector<Case> cases = {
      {service::Mode::NoContent, CollectionStateInvalidFile, false},
      {service::Mode::FixedStatus, CollectionStateUnloaded, true},
  };
  for (const auto& c : cases) {
    states.clear();
    domain->SetCollectionState(CollectionStateLoaded);
    // Drops the Loaded announcement made by the line above, which would otherwise count towards
    // the two states awaited.
    states.clear();
    service.SetMode(c.mode);
    test::LogCapture log;
    ASSERT_TRUE(RefreshCollection(cfg, domain));
    EXPECT_EQ(WaitForStates(2), (std::vector{CollectionStateIsLoading, c.final}));
    EXPECT_EQ(log.Contains("Cannot connect to Mirolt: connection error"), c.logsConnectionError);
  }
}

}  // namespace
}  // namespace mirolt::shortcuts
