#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mirolt::core {

// Receives one finished record: the date-and-time prefix, the message and exactly one
// trailing newline. A sink is called under the log's lock, so it sees whole records in order.
using LogSink = std::function<void(std::string_view record)>;

// Writes one record: "YYYY/MM/DD HH:MM:SS " in local time, then the message, then a newline
// unless the message already ends with one. Safe from any thread.
void Log(std::string_view message);

template <typename... Args>
void Logf(fmt::format_string<Args...> format, Args&&... args) {
  Log(fmt::format(format, std::forward<Args>(args)...));
}

// Replaces the current sink and returns the previous one. An empty sink means standard error.
LogSink SetLogSink(LogSink sink);

// The log keeps its newest records, whatever the sink, so a window opened later (the log
// console) can show what happened before it existed.
inline constexpr size_t kLogHistoryRecords = 1000;

// Points the log at `sink` like SetLogSink and returns, from the same moment, the records kept
// so far (oldest first) and the previous sink: every record is then either in the history or
// given to the new sink, never in both and never in neither.
struct AttachedSink {
  LogSink previous;
  std::vector<std::string> history;
};
AttachedSink AttachLogSink(LogSink sink);

// Writes a record to standard error in one write, bypassing the current sink. The log console
// uses it to pass every line on.
void WriteToStandardError(std::string_view record);

// Makes a value that came from a file or the network safe to put in a log line, so that it can
// neither start a new line nor send the terminal control codes: backslashes are doubled, line
// breaks and tabs become \n, \r and \t, other control characters (C0, DEL and the C1 range)
// \xNN or \uNNNN, and bytes that are not UTF-8 \xNN. Ordinary text, accented letters and other
// scripts included, comes through unchanged.
std::string Escape(std::string_view text);

// Quotes a text the way log lines show names: in double quotes, escaped as by Escape and with
// double quotes escaped too.
std::string Quote(std::string_view text);

}  // namespace mirolt::core
