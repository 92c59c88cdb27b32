/*
 * Turns each message into a time-stamped line, keeps it in a bounded in-memory history and hands
 * it to the installed sink, or to standard error when none is set. Sink and history change under
 * one mutex, so a sink swap falls between two records, never inside one. Escaping is separate and
 * touches no shared state: Log writes its message as given, so callers pass outside text through
 * Escape or Quote first.
 */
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
  // Built on first use, so code that logs while other files' globals are still being constructed
  // finds a working mutex.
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

enum class EscapeQuotes { No, Yes };

// The length of the well-formed UTF-8 sequence of two to four bytes at the start of `text`, or 0.
size_t utf8SequenceLength(std::string_view text) {
  // Reads byte 0 unchecked, so `text` must not be empty.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continuation = [&](size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  size_t length = 0;
  // C0 and C1 could only start overlong forms, so they get length 0 like stray continuation bytes;
  // the loop below is then skipped and 0 is returned.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  for (size_t i = 1; i < length; ++i) {
    if (!continuation(i)) return 0;
  }
  // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
  if (length == 3 && ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0))) return 0;
  if (length == 4 && ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))) return 0;
  return length;
}

// The code point of a well-formed UTF-8 sequence of two to four bytes.
char32_t codePoint(std::string_view sequence) {
  const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[i])); };
  // Keeps the lead byte's payload bits; each later byte adds six. C3 A9 gives 0x03, then (0x03 <<
  // 6) | 0x29 = 0xE9.
  char32_t code = byte(0) & (sequence.size() == 2 ? 0x1F : sequence.size() == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < sequence.size(); ++i) code = (code << 6) | (byte(i) & 0x3F);
  return code;
}

// Characters a console or an editor obeys rather than shows: the C1 controls, the line and
// paragraph separators (drawn as line breaks) and the bidirectional controls (which reorder what
// follows them, so a name could make a log line read as something else).
bool shownAsEscape(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void appendEscaped(std::string& out, std::string_view text, EscapeQuotes quotes) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = utf8SequenceLength(text.substr(i));
      if (length == 0) {
        // Only one byte is consumed, so decoding resumes at the very next one: E2 28 becomes \xe2
        // followed by a plain "(".
        out += fmt::format("\\x{:02x}", c);
        ++i;
      } else if (const char32_t code = codePoint(text.substr(i, length)); shownAsEscape(code)) {
        // Four digits are enough: shownAsEscape accepts nothing above 0x2069.
        out += fmt::format("\\u{:04x}", static_cast<uint32_t>(code));
        i += length;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"':
        out += quotes == EscapeQuotes::Yes ? "\\\"" : "\"";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += fmt::format("\\x{:02x}", c);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
}

}  // namespace

void WriteToStandardError(std::string_view record) {
  const char* data = record.data();
  size_t left = record.size();
  // write may take only part of the data, so the rest is sent in further calls. On an error the
  // remainder is dropped, as there is nowhere left to report it.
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

  // Held through the sink call as well. The mutex is not recursive, so a sink that calls Log or
  // swaps sinks on this thread would deadlock.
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
  // A moved-from std::function has an unspecified value, so this assignment is what makes the
  // current sink well defined again.
  currentSink() = std::move(sink);
  return previous;
}

AttachedSink AttachLogSink(LogSink sink) {
  std::lock_guard lock(logMutex());
  // The history is copied, not emptied, so a later attach receives these records too if they are
  // still kept.
  AttachedSink attached{std::move(currentSink()), {history().begin(), history().end()}};
  currentSink() = std::move(sink);
  return attached;
}

std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  appendEscaped(escaped, text, EscapeQuotes::No);
  return escaped;
}

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  appendEscaped(quoted, text, EscapeQuotes::Yes);
  quoted.push_back('"');
  return quoted;
}

}  // namespace mirolt::core
