/*
 * Collects log records in memory while a LogCapture exists; the sink and the readers take the same
 * mutex, so records may arrive from other threads.
 */
#include "support/log_capture.h"

#include "core/log.h"

namespace mirolt::test {

namespace {
// "YYYY/MM/DD HH:MM:SS "
constexpr size_t kPrefixLength = 20;
}  // namespace

LogCapture::LogCapture() {
  core::SetLogSink([this](std::string_view record) {
    std::lock_guard lock(m_mutex);
    // substr throws when its start lies past the end, so a record shorter than the prefix is
    // stored as an empty line.
    m_lines.emplace_back(record.substr(std::min(kPrefixLength, record.size())));
  });
}

// The sink holds this, so it is removed before the members it writes to are destroyed.
LogCapture::~LogCapture() { core::SetLogSink(nullptr); }

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

bool LogCapture::Contains(const std::string& fragment) const {
  std::lock_guard lock(m_mutex);
  for (const auto& line : m_lines) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
}

}  // namespace mirolt::test
