#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace mirolt::test {

// Collects log records while alive, with their date-and-time prefix removed, and restores the
// previous sink when it goes out of scope.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;  // messages, each still ending in its newline
  bool Contains(const std::string& fragment) const;
  void Clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

}  // namespace mirolt::test
