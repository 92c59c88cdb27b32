#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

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

// Writes a record to standard error in one write, bypassing the current sink. The log console
// uses it to pass every line on.
void WriteToStandardError(std::string_view record);

// Quotes a text the way log lines show names: in double quotes, with quotes, backslashes and
// control characters escaped.
std::string Quote(std::string_view text);

}  // namespace mirolt::core
