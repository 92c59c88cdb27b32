/*
 * Makes an owner-only copy of a file beside the original and answers two questions about a path.
 * KeepCopyOf tries the names copyName proposes, in order, and copies to the first free one. Paths
 * come in as file-system bytes, so they pass through decodeName for Qt and the copy's name through
 * encodeName on the way back.
 */
#include "config/file_backup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace mirolt::config {
namespace {

constexpr int kMaxCopyNames = 100;

// Attempt 0 gives "a.toml.bak", attempt 1 "a.toml.<stamp>.bak" and attempt 2
// "a.toml.<stamp>-2.bak".
QString copyName(const QString& path, int attempt) {
  if (attempt == 0) return path + QStringLiteral(".bak");
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QString counter = attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt);
  // The arg call with three texts fills all places in one pass, so a "%1" inside the path itself
  // is left alone.
  return QStringLiteral("%1.%2%3.bak").arg(path, stamp, counter);
}

}  // namespace

Result<std::string> KeepCopyOf(const std::string& path) {
  const QString source = QFile::decodeName(path.c_str());
  const QFileInfo info(source);
  if (!info.exists()) return std::string();
  if (!info.isFile()) return Fail("copy " + path + ": not a regular file");

  for (int attempt = 0; attempt < kMaxCopyNames; ++attempt) {
    const QString target = copyName(source, attempt);
    if (QFileInfo::exists(target)) continue;
    QFile file(source);
    // QFile::copy refuses an existing target, so a file that takes the name after the check above
    // causes an error and is not overwritten.
    if (!file.copy(target)) return Fail("copy " + path + ": " + file.errorString().toStdString());
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return std::string(QFile::encodeName(target).constData());
  }
  return Fail("copy " + path + ": every name for the copy is taken");
}

bool IsRegularFile(const std::string& path) { return QFileInfo(QFile::decodeName(path.c_str())).isFile(); }

bool OthersMayAccess(const std::string& path) {
  const QFileInfo info(QFile::decodeName(path.c_str()));
  if (!info.exists()) return false;
  // One of these bits is enough: mode 0644 gives true, 0600 gives false.
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                      QFileDevice::WriteOther;
  return (info.permissions() & others) != 0;
}

}  // namespace mirolt::config
