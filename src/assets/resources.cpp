/*
 * Loads the built-in logo and e-mail animation from the compiled-in resources on first request and
 * returns the same in-memory copies from then on.
 */
#include "assets/resources.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

// Q_INIT_RESOURCE declares a function and must be expanded outside any namespace.
static void initAssetsResource() { Q_INIT_RESOURCE(assets); }

namespace mirolt::assets {
namespace {

Resource readResource(const char* path) {
  EnsureLoaded();
  QFile file(QString::fromLatin1(path));
  file.open(QIODevice::ReadOnly);
  // The folders are dropped from the name, so ":/gifs/email.gif" is called "email.gif".
  return Resource{QFileInfo(file.fileName()).fileName(), file.readAll()};
}

}  // namespace

void EnsureLoaded() {
  static std::once_flag once;
  std::call_once(once, initAssetsResource);
}

const Resource& EmailGIF() {
  static const Resource gif = readResource(kEmailGifPath);
  return gif;
}

const Resource& Logo() {
  static const Resource logo = readResource(kLogoPath);
  return logo;
}

}  // namespace mirolt::assets
