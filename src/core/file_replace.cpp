#include "core/file_replace.h"

#include "core/new_file_mode.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace mirolt::core {

Result<void> ReplaceFile(const std::string& path, std::string_view bytes, FileAccess access) {
  return ReplaceFile(path, {bytes}, access);
}

Result<void> ReplaceFile(const std::string& path, std::initializer_list<std::string_view> pieces, FileAccess access) {
  const QString target = QFile::decodeName(path.c_str());
  const QFileInfo existing(target);
  if (existing.exists() && !existing.isFile()) return Fail("open " + path + ": not a regular file");
  const bool creating = !existing.exists();

  // QSaveFile writes to a temporary sibling and renames it over the target on commit(); it
  // resolves a symbolic link to write the file it points to.
  QSaveFile file(target);
  // Unbuffered, so a short write (full disk, size limit) shows in write()'s result: a
  // buffered QFileDevice flush takes a partial write for success.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return Fail("open " + path + ": " + file.errorString().toStdString());
  }
  // The temporary file starts owner-only; a new file keeps that unless it is an export.
  std::optional<QFileDevice::Permissions> permissions;
  if (access == FileAccess::OwnerOnly || (creating && access == FileAccess::KeepExisting)) {
    permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  } else if (creating && access == FileAccess::Exported) {
    permissions = OrdinaryNewFilePermissions();
  }
  if (permissions && !file.setPermissions(*permissions)) {
    file.cancelWriting();
    return Fail("chmod " + path + ": " + file.errorString().toStdString());
  }
  for (const std::string_view bytes : pieces) {
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
      std::string reason = file.errorString().toStdString();
      file.cancelWriting();
      return Fail("write " + path + ": " + reason);
    }
  }
  if (!file.commit()) return Fail("write " + path + ": " + file.errorString().toStdString());
  return Ok();
}

}  // namespace mirolt::core
