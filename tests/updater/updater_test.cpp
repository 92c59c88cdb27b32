#include "updater/updater.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "mirolt-service/service-standin.h"
#include "support/event_loop.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace mirolt::updater {
namespace {

using service::Mode;
using service::Route;
using service::ServiceStandIn;
using namespace std::chrono_literals;

TEST(SplitVersion, ParsesThreeSignedDecimalParts) {
  struct Case {
    std::string text;
    std::optional<Version> expected;
  };
  // A part may carry one sign and leading zeros, so "003" is 3, and newlines may follow the last
  // part. Carriage returns, spaces and tabs are refused, and a number too large for its part gives
  // no version instead of a clamped one.
  const Case cases[] = {
      {"0.8.1", Version{0, 8, 1}},
      {"0.8.2\n\n", Version{0, 8, 2}},
      {"+1.-2.003", Version{1, -2, 3}},
      {"10.20.30", Version{10, 20, 30}},
      {"", std::nullopt},
      {"\n", std::nullopt},
      {"0.9", std::nullopt},
      {"v0.9.0", std::nullopt},
      {"0.8.1.1", std::nullopt},
      {"0.9.0\r\n", std::nullopt},
      {"0.9.0 ", std::nullopt},
      {"0.9.0\t", std::nullopt},
      {" 0.9.0", std::nullopt},
      {"0..1", std::nullopt},
      {"+-1.0.0", std::nullopt},
      {"-.0.0", std::nullopt},
      {"1.0.99999999999999999999", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(splitVersion(text), expected) << core::Quote(text);
  }
}

TEST(IsNewer, ComparesNumbersPartByPart) {
  // Parts count as numbers from the left: 0.10.0 is newer than 0.8.1 because 10 > 8, although as
  // text "10" sorts before "8".
  EXPECT_TRUE(isNewer("0.10.0"));
  EXPECT_TRUE(isNewer("0.8.2"));
  EXPECT_TRUE(isNewer("1.0.0"));
  EXPECT_FALSE(isNewer("0.8.1"));
  EXPECT_FALSE(isNewer("0.7.99"));
  EXPECT_FALSE(isNewer("-1.9.9"));
  // Read with a zero for the missing part this would be newer, but text without three parts is
  // not.
  EXPECT_FALSE(isNewer("0.9"));
}

// Gives each test its own service and log capture. Members are destroyed in reverse order, so the
// capture ends before the service does.
class UpdateCheck : public ::testing::Test {
 protected:
  ServiceStandIn m_service{"/v1"};
  test::LogCapture m_log;
};

TEST_F(UpdateCheck, ServerBodiesAreComparedAndReturnedAsReceived) {
  struct Case {
    std::string body;
    bool newer;
  };
  const Case cases[] = {
      {"0.8.2\n", true}, {"0.9.0", true},    {"1.0.0", true},      {"0.10.0", true},    {"0.8.1", false},
      {"0.7.9", false},  {"0.8.1.1", false}, {"0.9", false},       {"x0.9.0", false},   {"0.9.0\r\n", false},
      {"", false},
  };
  // Without a listening service the checks would fail, and the cases that expect false would pass
  // for the wrong reason.
  ASSERT_TRUE(m_service.Listening());
  for (const auto& [body, newer] : cases) {
    m_service.SetVersionText(body);
    VersionCheck check = IsNewerVersionAvailable(m_service.Url());
    EXPECT_EQ(check.newer, newer) << core::Quote(body);
    // The body comes back byte for byte, its newline included, even when it is not newer or is no
    // version at all.
    EXPECT_EQ(check.serverVersion, body);
  }
  // One request for each case, so the check neither retries nor fetches twice.
  EXPECT_EQ(m_service.RequestCount(Route::Version), static_cast<int>(std::size(cases)));
  EXPECT_EQ(m_service.LastRequest()->path, "/v1/mirolt-gui-version");
  EXPECT_FALSE(m_service.LastRequest()->Header("X-Collection-Key").has_value());
  // A body that is no version is a quiet "not newer"; nothing is logged for it.
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(UpdateCheck, FailuresAreLoggedOnceAndReportNothingNewer) {
  // The service is set to offer a far newer version, so a negative result below comes from the
  // failure and not from the comparison.
  m_service.SetVersionText("9.9.9");
  m_service.SetMode(Mode::FixedStatus);
  m_service.SetFixedStatus(404);
  EXPECT_EQ(IsNewerVersionAvailable(m_service.Url()).serverVersion, "");
  ASSERT_EQ(m_log.Lines().size(), 1u);
  EXPECT_EQ(m_log.Lines()[0], "Error fetching latest version from server: unexpected status: 404\n");

  m_log.Clear();
  m_service.SetMode(Mode::CutShort);
  EXPECT_FALSE(IsNewerVersionAvailable(m_service.Url()).newer);
  EXPECT_EQ(m_log.Lines().size(), 1u);

  m_log.Clear();
  // The redirect is not followed: its 302 is reported as an unexpected status, just as the 404
  // was.
  m_service.SetMode(Mode::Redirect);
  EXPECT_FALSE(IsNewerVersionAvailable(m_service.Url()).newer);
  EXPECT_TRUE(m_log.Contains("Error fetching latest version from server: unexpected status: 302"));

  m_log.Clear();
  // Now the connection itself fails, with the same outcome as a bad answer: an empty version and
  // one log line.
  m_service.Stop();
  VersionCheck unreachable = IsNewerVersionAvailable(m_service.Url());
  EXPECT_FALSE(unreachable.newer);
  EXPECT_EQ(unreachable.serverVersion, "");
  EXPECT_EQ(m_log.Lines().size(), 1u);
}

TEST_F(UpdateCheck, ASilentServerIsGivenUpAfterTheLimit) {
  m_service.SetMode(Mode::NeverAnswer);
  auto started = std::chrono::steady_clock::now();
  VersionCheck check = IsNewerVersionAvailable(m_service.Url(), 300ms);
  // The bound lies far above the 300 ms limit, so a slow machine does not fail the test, yet it
  // still shows that the wait ended.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  EXPECT_FALSE(check.newer);
  EXPECT_EQ(m_log.Lines().size(), 1u);
}

TEST_F(UpdateCheck, BackgroundCheckHandsANewerVersionToTheUiThread) {
  m_service.SetVersionText("0.9.0\n");
  std::optional<std::string> shown;
  bool onUiThread = false;
  // The callback holds references to locals, so the test has to wait for it before they go out of
  // scope.
  CheckForUpdateAsync(m_service.Url(), [&](const std::string& version) {
    shown = version;
    onUiThread = core::IsUiThread();
  });
  // The callback arrives on this very thread, so the wait has to let UI work run; plain blocking
  // would keep it out.
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return shown.has_value(); }));
  EXPECT_EQ(*shown, "0.9.0\n");
  EXPECT_TRUE(onUiThread);
}

// The check returns while the service still holds the request: the answer is let out only after
// the call is back, so a check that waited for it could never see a newer version.
TEST_F(UpdateCheck, BackgroundCheckReturnsBeforeTheServiceAnswers) {
  std::promise<void> released;
  // A shared future can be copied into the observer and waited on by more than one request, which
  // a plain future cannot.
  std::shared_future<void> gate = released.get_future().share();
  m_service.SetRequestObserver([gate](const service::SeenRequest&) { gate.wait(); });
  m_service.SetVersionText("9.0.0");
  std::optional<std::string> shown;
  CheckForUpdateAsync(m_service.Url(), [&](const std::string& version) { shown = version; });
  released.set_value();
  ASSERT_TRUE(core::WaitOnUiUntil([&] { return shown.has_value(); }));
  EXPECT_EQ(*shown, "9.0.0");
}

TEST_F(UpdateCheck, BackgroundCheckDoesNotCallBackWithoutANewerVersion) {
  struct Case {
    Mode mode;
    std::string body;
  };
  // Two ways to have nothing to tell: a version that is not newer, and a newer one that does not
  // arrive within the limit.
  for (const auto& [mode, body] : {Case{Mode::Serve, "0.8.1"}, Case{Mode::NeverAnswer, "9.0.0"}}) {
    m_service.SetMode(mode);
    m_service.SetVersionText(body);
    // The count carries over from the round before, so the wait compares with its value just
    // before this check.
    int before = m_service.RequestCount();
    bool called = false;
    CheckForUpdateAsync(m_service.Url(), [&](const std::string&) { called = true; }, 300ms);
    // Seeing the request first shows that the check really began; otherwise the flag could be
    // false only because nothing had run yet.
    ASSERT_TRUE(core::WaitOnUiUntil([&] { return m_service.RequestCount() > before; }));
    // The check has given up or answered, and any hand-over it sent has arrived.
    ASSERT_TRUE(test::FinishBackgroundWork());
    EXPECT_FALSE(called);
  }
}

// However long the answer, the check reads at most a little more than a version's worth of it,
// whether the length is announced or not, and tells nothing newer. A version of the longest
// accepted length still counts.
TEST_F(UpdateCheck, OverlongAnswersAreCutOffAfterABoundedRead) {
  // libcurl hands the body over in pieces of at most this many bytes.
  constexpr size_t kLargestPiece = 16 * 1024;
  struct Case {
    const char* what;
    std::string body;
    bool accepted;
  };
  // Exactly at the limit: with 256 bytes, 5 characters of version and 251 newlines, which
  // splitVersion accepts.
  const std::string atLimit = "0.9.0" + std::string(kMaxVersionBytes - 5, '\n');
  // The first body would read as 99.0.0, whole or cut short, so it has to be refused for its
  // length and not for its form.
  const Case cases[] = {
      {"version then 8 MB of zeros", "99.0." + std::string(8 << 20, '0'), false},
      {"2 MB of text", std::string(2 << 20, 'v'), false},
      {"one byte too long", atLimit + "\n", false},
      {"the longest version", atLimit, true},
      {"a plain version", "0.9.0\n", true},
  };
  for (Mode mode : {Mode::Serve, Mode::Unannounced}) {
    m_service.SetMode(mode);
    for (const auto& [what, body, accepted] : cases) {
      SCOPED_TRACE(std::string(what) + (mode == Mode::Serve ? ", length announced" : ", length not announced"));
      m_log.Clear();
      m_service.SetVersionText(body);
      VersionCheck check = IsNewerVersionAvailable(m_service.Url());
      // The limit can be noticed only after a piece has arrived, so the count may pass it by one
      // piece: 256 + 16384 = 16640 bytes.
      EXPECT_LE(check.bytesRead, kMaxVersionBytes + kLargestPiece);
      EXPECT_EQ(check.newer, accepted);
      // A refused answer leaves nothing behind: the part already read is dropped, not returned cut
      // short.
      EXPECT_EQ(check.serverVersion, accepted ? body : "");
      if (accepted) {
        EXPECT_TRUE(m_log.Lines().empty());
      } else {
        EXPECT_EQ(m_log.Lines(), std::vector<std::string>{
                                     "Error fetching latest version from server: answer longer than 256 bytes\n"});
      }
    }
  }
}

}  // namespace
}  // namespace mirolt::updater
