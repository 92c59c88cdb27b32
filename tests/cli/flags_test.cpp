/*
 * Tests the command line from raw arguments to exit code. ParseArguments turns the arguments into
 * an outcome, values and a message, and ResolveFlags then fills in the default configuration
 * location and logs what was decided. Both return to the caller, so tables of cases can check them
 * in-process. ParseFlags ends the process, so its tests run in child processes and judge the exit
 * code and the text written to stderr.
 */
#include "cli/flags.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace mirolt::cli {
namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// Expected when no location, or an empty one, was given; it comes before the console line when
// both are logged.
const std::string kDefaultLine = "FLAG: -config not set, using './config.toml'\n";
const std::string kConsoleLine = "FLAG: -console is set\n";

struct ResolvedCase {
  const char* what;
  Args args;
  std::string configLocation;
  bool console;
  Lines logLines;
  // Defaults to empty, so rows without a non-flag argument can leave it out.
  std::string collectionFile = {};
};

// Parsing ends at the first non-flag argument or at a lone "--", and the argument found there
// becomes the collection file even if it begins with a dash: {"--", "-console"} gives the file
// "-console" and leaves the console off.
TEST(FlagsTest, CommandLinesResolveToFlagsAndLogLines) {
  const ResolvedCase cases[] = {
      {"no arguments", {}, "./config.toml", false, {kDefaultLine}},
      {"explicitly empty -config", {"-config="}, "./config.toml", false, {kDefaultLine}},
      {"relative path and console", {"-config", "conf/my.toml", "-console"}, "conf/my.toml", true, {kConsoleLine}},
      {"two dashes, joined value", {"--config=x.toml", "--console"}, "x.toml", true, {kConsoleLine}},
      {"console joined false", {"-console=false"}, "./config.toml", false, {kDefaultLine}},
      {"non-flag is the file, parsing stops", {"album.mrlt", "-console"}, "./config.toml", false, {kDefaultLine}, "album.mrlt"},
      {"lone -- stops parsing", {"--", "-console"}, "./config.toml", false, {kDefaultLine}, "-console"},
      {"lone - is a non-flag", {"-", "-console"}, "./config.toml", false, {kDefaultLine}, "-"},
      {"text flag takes a dashed value", {"-config", "-console"}, "-console", false, {}},
      {"boolean takes no separate value", {"-console", "false"}, "./config.toml", true, {kDefaultLine, kConsoleLine},
       "false"},
      {"later occurrence wins", {"-config=a", "-config=b", "-console", "-console=0"}, "b", false, {}},
      {"file after the flags, later ones ignored", {"-console", "/music/a b.mrlt", "b.mrlt"}, "./config.toml", true,
       {kDefaultLine, kConsoleLine}, "/music/a b.mrlt"},
      {"only -- gives no file", {"-console", "--"}, "./config.toml", true, {kDefaultLine, kConsoleLine}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ParseResult parsed = ParseArguments(c.args);
    ASSERT_EQ(parsed.Outcome, ParseOutcome::Parsed) << parsed.Message;
    EXPECT_FALSE(parsed.Values.Version);
    // The capture must exist before ResolveFlags runs, since that call writes the lines compared
    // below.
    test::LogCapture log;
    Flags flags = ResolveFlags(parsed.Values);
    EXPECT_EQ(flags.ConfigLocation, c.configLocation);
    EXPECT_EQ(flags.Console, c.console);
    EXPECT_EQ(flags.CollectionFile, c.collectionFile);
    // Compares the whole list, so an extra line or a wrong order fails too. With {"-config",
    // "-console"} the list is empty: the location is "-console" and the console flag stays off.
    EXPECT_EQ(log.Lines(), c.logLines);
  }
}

TEST(FlagsTest, AcceptsEveryBooleanSpellingOnlyJoined) {
  for (const char* yes : {"1", "t", "T", "TRUE", "true", "True"}) {
    ParseResult parsed = ParseArguments({std::string("-console=") + yes});
    ASSERT_EQ(parsed.Outcome, ParseOutcome::Parsed) << yes;
    EXPECT_TRUE(parsed.Values.Console) << yes;
  }
  for (const char* no : {"0", "f", "F", "FALSE", "false", "False"}) {
    // The leading "-console" sets the flag first, so a false result shows that the joined spelling
    // was read and did not merely leave the default in place.
    ParseResult parsed = ParseArguments({"-console", std::string("-console=") + no});
    ASSERT_EQ(parsed.Outcome, ParseOutcome::Parsed) << no;
    EXPECT_FALSE(parsed.Values.Console) << no;
  }
}

TEST(FlagsTest, VersionIsParsedInAnyOrder) {
  for (const Args& args : {Args{"-version", "-console"}, Args{"-config", "c.toml", "--version"}, Args{"-version=true"}}) {
    ParseResult parsed = ParseArguments(args);
    ASSERT_EQ(parsed.Outcome, ParseOutcome::Parsed);
    EXPECT_TRUE(parsed.Values.Version);
  }
}

// Parsing stops with an error even after a valid flag: {"-version", "-bogus"} reports "-bogus".
// "-=x" counts as bad syntax because no name stands before the equals sign.
TEST(FlagsTest, RejectsBadCommandLinesWithAMessage) {
  const std::pair<Args, std::string> cases[] = {
      {{"-bogus"}, "flag provided but not defined: -bogus"},
      {{"-version", "-bogus"}, "flag provided but not defined: -bogus"},
      {{"-config"}, "flag needs an argument: -config"},
      {{"-console=yes"}, "invalid boolean value \"yes\" for -console: parse error"},
      {{"-console="}, "invalid boolean value \"\" for -console: parse error"},
      {{"---console"}, "bad flag syntax: ---console"},
      {{"-=x"}, "bad flag syntax: -=x"},
  };
  for (const auto& [args, message] : cases) {
    ParseResult parsed = ParseArguments(args);
    EXPECT_EQ(parsed.Outcome, ParseOutcome::BadCommandLine) << args.front();
    EXPECT_EQ(parsed.Message, message);
  }
}

TEST(FlagsTest, HelpIsAskedForWithHOrHelp) {
  for (const Args& args : {Args{"-h"}, Args{"--help"}, Args{"-console", "-help"}}) {
    EXPECT_EQ(ParseArguments(args).Outcome, ParseOutcome::HelpRequested) << args.back();
  }
}

TEST(FlagsTest, UsageListsTheFlagsInNameOrder) {
  EXPECT_EQ(Usage("mirolt-viewer"),
            "Usage of mirolt-viewer:\n"
            "  -config string\n"
            "    \tconfiguration file\n"
            "  -console\n"
            "    \topens a console window with log output\n"
            "  -version\n"
            "    \tprint version and exit\n");
}

// ParseFlags ends the process; each case runs in a child process.
class ParseFlagsExitTest : public ::testing::Test {
 protected:
  // The threadsafe style starts the test binary afresh for each child, rather than carrying on
  // from a fork of a process that may already have threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  // Builds argc and argv as main would get them, with the program name in front. The pointers
  // refer to the strings inside args, so args must not change once argv is filled.
  static void run(Args args) {
    args.insert(args.begin(), "mirolt-viewer");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ParseFlags(static_cast<int>(argv.size()), argv.data());
    // 99 differs from the expected codes 0 and 2, so a ParseFlags that returns fails the test.
    std::exit(99);  // not reached when ParseFlags ends the process itself
  }
};

// EXPECT_EXIT matches its pattern against stderr. Date and time vary, so they are matched as
// digits with slashes and colons, while the escaped dots pin the version number exactly.
TEST_F(ParseFlagsExitTest, VersionPrintsItsLineAndExitsZero) {
  EXPECT_EXIT(run({"-console", "-version"}), ::testing::ExitedWithCode(0),
              "[0-9/]+ [0-9:]+ You're running version 0\\.8\\.1\n");
}

// A bad flag wins over a version request: the exit code is 2, not 0.
TEST_F(ParseFlagsExitTest, BadCommandLineExitsTwoWithMessageAndUsage) {
  EXPECT_EXIT(run({"-version", "-bogus"}), ::testing::ExitedWithCode(2),
              "flag provided but not defined: -bogus\nUsage of mirolt-viewer:\n");
}

TEST_F(ParseFlagsExitTest, HelpPrintsUsageAndExitsZero) {
  EXPECT_EXIT(run({"-h"}), ::testing::ExitedWithCode(0), "Usage of mirolt-viewer:\n  -config string");
}

}  // namespace
}  // namespace mirolt::cli
