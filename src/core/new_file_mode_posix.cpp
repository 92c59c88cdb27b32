#include "core/new_file_mode.h"

#include <QFile>

#include <sys/stat.h>

namespace mirolt::core {
namespace {

// The process's umask. Linux tells it in /proc without changing it; elsewhere it can only be
// read by setting it, so it is set straight back.
mode_t currentUmask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    while (!status.atEnd()) {
      const QByteArray line = status.readLine();
      if (!line.startsWith("Umask:")) continue;
      bool ok = false;
      const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
      if (ok) return static_cast<mode_t>(mask);
    }
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

QFileDevice::Permissions OrdinaryNewFilePermissions() {
  const mode_t mode = 0666 & ~currentUmask();
  QFileDevice::Permissions permissions;
  const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
      {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
      {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
      {S_IRGRP, QFileDevice::ReadGroup},
      {S_IWGRP, QFileDevice::WriteGroup},
      {S_IROTH, QFileDevice::ReadOther},
      {S_IWOTH, QFileDevice::WriteOther},
  };
  for (const auto& [bit, permission] : bits) {
    if (mode & bit) permissions |= permission;
  }
  return permissions;
}

}  // namespace mirolt::core
