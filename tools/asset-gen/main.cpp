// asset-gen: draws the built-in pictures that are not photographs and writes them into the
// assets folder, where they are committed and compiled into the program.
//
//   asset-gen <assets folder>    writes <folder>/logo.png and <folder>/gifs/email.gif

#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "asset-gen: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("wrote %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs a font database, which needs a GUI application; no window is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: asset-gen <assets folder>\n");
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath("gifs")) {
    std::fprintf(stderr, "asset-gen: cannot create %s/gifs\n", argv[1]);
    return 1;
  }

  QByteArray logo;
  {
    QBuffer buffer(&logo);
    buffer.open(QIODevice::WriteOnly);
    mirolt::tools::DrawLogo().save(&buffer, "PNG");
  }
  bool ok = writeFile(folder.filePath("logo.png"), logo) &&
            writeFile(folder.filePath("gifs/email.gif"), mirolt::tools::DrawEmailGif());
  return ok ? 0 : 1;
}
