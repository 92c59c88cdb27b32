/*
 * Turns the command line into the settings start-up uses. ParseFlags hands the arguments after the
 * program path to ParseArguments, which neither prints nor exits but reports its outcome in a
 * ParseResult. ParseFlags then ends the process for help, a bad command line or a version request,
 * and otherwise passes the values through ResolveFlags. The kFlags table drives both the parsing
 * and the usage listing.
 */
#include "cli/flags.h"

#include "core/log.h"
#include "core/version.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace mirolt::cli {
namespace {

enum class FlagKind { Text, Boolean };

// A new flag needs a row in kFlags and a branch in the store overload of its kind; without the
// branch its value is accepted and then dropped.
struct FlagSpec {
  std::string_view name;
  FlagKind kind;
  std::string_view usage;
};

// In name order, which is also the order of the usage listing.
constexpr std::array<FlagSpec, 3> kFlags{{
    {"config", FlagKind::Text, "configuration file"},
    {"console", FlagKind::Boolean, "opens a console window with log output"},
    {"version", FlagKind::Boolean, "print version and exit"},
}};

const FlagSpec* findFlag(std::string_view name) {
  auto it = std::find_if(kFlags.begin(), kFlags.end(), [&](const FlagSpec& f) { return f.name == name; });
  return it == kFlags.end() ? nullptr : &*it;
}

// Matches whole words only: "yes" and the empty text of "-console=" give nothing, which the caller
// reports as an error.
std::optional<bool> parseBoolean(std::string_view text) {
  constexpr std::array<std::string_view, 6> kTrue{"1", "t", "T", "TRUE", "true", "True"};
  constexpr std::array<std::string_view, 6> kFalse{"0", "f", "F", "FALSE", "false", "False"};
  if (std::find(kTrue.begin(), kTrue.end(), text) != kTrue.end()) return true;
  if (std::find(kFalse.begin(), kFalse.end(), text) != kFalse.end()) return false;
  return std::nullopt;
}

ParseResult badCommandLine(std::string message) {
  return {ParseOutcome::BadCommandLine, {}, std::move(message)};
}

void store(FlagValues& values, std::string_view name, std::string value) {
  if (name == "config") values.Config = std::move(value);
}

// Text must be passed as a std::string: a bare char pointer would convert to bool and choose this
// overload.
void store(FlagValues& values, std::string_view name, bool value) {
  if (name == "console") values.Console = value;
  if (name == "version") values.Version = value;
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
  ParseResult result;
  // Where the flags end: at the first non-flag ("-" included), or after a lone "--".
  size_t rest = arguments.size();
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument.size() < 2 || argument[0] != '-') {
      rest = i;
      break;
    }
    size_t dashes = argument[1] == '-' ? 2 : 1;
    if (dashes == 2 && argument.size() == 2) {
      rest = i + 1;
      break;
    }
    std::string_view body = argument.substr(dashes);
    if (body.empty() || body[0] == '-' || body[0] == '=') {
      return badCommandLine(fmt::format("bad flag syntax: {}", argument));
    }

    size_t equals = body.find('=');
    std::string_view name = body.substr(0, equals);
    // Keeps "-config=" (an empty value) apart from "-config" (take the next argument). The split
    // is at the first '=', so "-config=a=b" gives "a=b".
    std::optional<std::string_view> joined;
    if (equals != std::string_view::npos) joined = body.substr(equals + 1);

    const FlagSpec* flag = findFlag(name);
    if (!flag) {
      if (name == "h" || name == "help") return {ParseOutcome::HelpRequested, {}, {}};
      return badCommandLine(fmt::format("flag provided but not defined: -{}", name));
    }
    if (flag->kind == FlagKind::Boolean) {
      // A bare boolean never takes the next argument: "-console false" turns the console on and
      // leaves "false" as the collection file.
      std::optional<bool> value = joined ? parseBoolean(*joined) : true;
      if (!value) {
        return badCommandLine(fmt::format("invalid boolean value {} for -{}: parse error", core::Quote(*joined), name));
      }
      store(result.Values, name, *value);
    } else if (joined) {
      store(result.Values, name, std::string(*joined));
    } else if (i + 1 < arguments.size()) {
      // Advancing i keeps the loop from parsing the value as a flag: "-config -console" stores
      // "-console" as the path.
      store(result.Values, name, arguments[++i]);
    } else {
      return badCommandLine(fmt::format("flag needs an argument: -{}", name));
    }
  }
  // After a trailing "--", or when only flags were given, rest equals the size and CollectionFile
  // stays empty.
  if (rest < arguments.size()) result.Values.CollectionFile = arguments[rest];
  return result;
}

std::string Usage(std::string_view programName) {
  std::string text = fmt::format("Usage of {}:\n", programName);
  for (const FlagSpec& flag : kFlags) {
    text += fmt::format("  -{}{}\n    \t{}\n", flag.name, flag.kind == FlagKind::Text ? " string" : "", flag.usage);
  }
  return text;
}

Flags ResolveFlags(const FlagValues& values) {
  Flags flags{values.Config, values.Console, values.CollectionFile};
  if (flags.ConfigLocation.empty()) {
    core::Logf("FLAG: -config not set, using '{}'\n", kDefaultConfigLocation);
    flags.ConfigLocation = kDefaultConfigLocation;
  }
  if (flags.Console) core::Log("FLAG: -console is set\n");
  return flags;
}

Flags ParseFlags(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "mirolt-viewer";
  // The min keeps the range empty, not reversed, when argc is 0.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  ParseResult parsed = ParseArguments(arguments);
  switch (parsed.Outcome) {
    case ParseOutcome::HelpRequested:
      std::fputs(Usage(program).c_str(), stderr);
      std::exit(0);
    case ParseOutcome::BadCommandLine:
      std::fputs((parsed.Message + "\n" + Usage(program)).c_str(), stderr);
      std::exit(2);
    case ParseOutcome::Parsed:
      break;
  }
  // Checked only after a successful parse, so "-version -bogus" ends with status 2, and before
  // ResolveFlags, so no FLAG lines are written.
  if (parsed.Values.Version) {
    core::Logf("You're running version {}", kAppVersion);
    std::exit(0);
  }
  return ResolveFlags(parsed.Values);
}

}  // namespace mirolt::cli
