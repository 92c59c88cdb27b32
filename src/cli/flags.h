#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirolt::cli {

// What start-up needs from the command line.
struct Flags {
  std::string ConfigLocation;  // configuration file to load and save; never empty
  bool Console = false;        // open the log console window
  std::string CollectionFile;  // export file to show instead of the configured one; may be empty
};

// Used when -config is absent or empty; relative to the working directory.
inline constexpr const char* kDefaultConfigLocation = "./config.toml";

// The flag values as typed, before the version check and the default path.
struct FlagValues {
  std::string Config;
  bool Console = false;
  bool Version = false;
  std::string CollectionFile;
};

enum class ParseOutcome {
  Parsed,          // Values holds the flags
  HelpRequested,   // -h or -help: print the usage, exit 0
  BadCommandLine,  // Message names the problem: print it and the usage, exit 2
};

struct ParseResult {
  ParseOutcome Outcome = ParseOutcome::Parsed;
  FlagValues Values;
  std::string Message;
};

// Parses the arguments that follow the program path. Flags take one or two dashes; -config
// takes "=value" or the next argument (even one starting with a dash); the booleans are set
// bare or by "=value" with 1, t, T, TRUE, true, True, 0, f, F, FALSE, false or False. Parsing
// stops at the first non-flag argument or after a lone "--". Later occurrences win. The first
// argument after the flags names the collection file to open; any further ones are ignored.
ParseResult ParseArguments(const std::vector<std::string>& arguments);

// The usage listing: a line naming the program, then -config, -console and -version with the
// kind of value they take and their usage texts.
std::string Usage(std::string_view programName);

// Applies the default path and writes the FLAG lines ("FLAG: -config not set, using ...",
// "FLAG: -console is set").
Flags ResolveFlags(const FlagValues& values);

// Reads the process's command line. Ends the process for -h/-help (usage, status 0), a bad
// command line (message and usage on standard error, status 2) and -version (the version
// line, status 0); otherwise returns the resolved flags.
Flags ParseFlags(int argc, char** argv);

}  // namespace mirolt::cli
