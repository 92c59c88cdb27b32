#include "assets/images.h"

#include "assets/resources.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace mirolt::assets {

std::vector<std::string> ImageSet::List() const {
  EnsureLoaded();
  std::vector<std::string> names;
  for (const QString& entry : QDir(kBackgroundsFolder).entryList(QDir::Files)) {
    names.push_back(entry.toStdString());
  }
  std::sort(names.begin(), names.end());
  return names;
}

Result<QByteArray> ImageSet::ReadFile(std::string_view name) const {
  // Only names that List() reports are looked up, so "../logo.png" and friends never reach
  // the resource tree.
  const auto names = List();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    return Fail("open " + std::string(name) + ": file does not exist");
  }
  QFile file(QString(kBackgroundsFolder) + '/' + QString::fromStdString(std::string(name)));
  if (!file.open(QIODevice::ReadOnly)) {
    return Fail("open " + std::string(name) + ": " + file.errorString().toStdString());
  }
  return file.readAll();
}

}  // namespace mirolt::assets
