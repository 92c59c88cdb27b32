#include "core/running_executable.h"

#include <QCoreApplication>

#include <system_error>

namespace mirolt::core {

// Qt asks the system where the program lies; that needs the application object.
std::filesystem::path RunningExecutable() {
  if (QCoreApplication::instance() == nullptr) return {};
  const QString path = QCoreApplication::applicationFilePath();
  if (path.isEmpty()) return {};
  std::error_code failed;
  std::filesystem::path executable = std::filesystem::canonical(path.toStdWString(), failed);
  return failed ? std::filesystem::path() : executable;
}

}  // namespace mirolt::core
