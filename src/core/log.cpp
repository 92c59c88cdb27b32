#include "core/log.h"

#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

#ifdef _WIN32
#include <io.h>
#define write _write
#else
#include <unistd.h>
#endif

namespace mirolt::core {
namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

// Guarded by logMutex().
std::deque<std::string>& history() {
  static std::deque<std::string> records;
  return records;
}

std::string timestampPrefix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S ", &local);
  return buffer;
}

}  // namespace

void WriteToStandardError(std::string_view record) {
  const char* data = record.data();
  size_t left = record.size();
  while (left > 0) {
    auto written = ::write(2, data, static_cast<unsigned>(left));
    if (written <= 0) return;
    data += written;
    left -= static_cast<size_t>(written);
  }
}

void Log(std::string_view message) {
  std::string record = timestampPrefix();
  record.append(message);
  if (record.empty() || record.back() != '\n') record.push_back('\n');

  std::lock_guard lock(logMutex());
  auto& kept = history();
  kept.push_back(record);
  if (kept.size() > kLogHistoryRecords) kept.pop_front();
  if (auto& sink = currentSink()) {
    sink(record);
  } else {
    WriteToStandardError(record);
  }
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(logMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

AttachedSink AttachLogSink(LogSink sink) {
  std::lock_guard lock(logMutex());
  AttachedSink attached{std::move(currentSink()), {history().begin(), history().end()}};
  currentSink() = std::move(sink);
  return attached;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          quoted += fmt::format("\\x{:02x}", c);
        } else {
          quoted.push_back(static_cast<char>(c));
        }
    }
  }
  quoted.push_back('"');
  return quoted;
}

}  // namespace mirolt::core
