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

// Quotes a text the way log lines show names: in double quotes, with quotes, backslashes and
// control characters escaped.
std::string Quote(std::string_view text);

}  // namespace mirolt::core
