#include "ui/views/build_info.h"

#include "core/version.h"

#include <QSysInfo>
#include <QtGlobal>

namespace mirolt::views {
namespace {

// What a bug report needs to know of the build: whether it is a release and which Qt it was
// made against (the toolchain's own version text tells a user nothing).
constexpr const char* buildVersion() {
#if defined(NDEBUG)
  return "release, Qt " QT_VERSION_STR;
#else
  return "debug, Qt " QT_VERSION_STR;
#endif
}

constexpr const char* targetOS() {
#if defined(_WIN32)
  return "windows";
#elif defined(__APPLE__)
  return "darwin";
#elif defined(__ANDROID__)
  return "android";
#elif defined(__linux__)
  return "linux";
#elif defined(__FreeBSD__)
  return "freebsd";
#elif defined(__OpenBSD__)
  return "openbsd";
#else
  return "unknown";
#endif
}

// Qt names the build's processor the way the compiler does ("x86_64", "i386"); the page uses
// the shorter names common in release file names.
QString architectureName(const QString& qtName) {
  if (qtName == QLatin1String("x86_64")) return QStringLiteral("amd64");
  if (qtName == QLatin1String("i386")) return QStringLiteral("386");
  return qtName;
}

}  // namespace

BuildInfo ThisBuild() {
  return {QString::fromLatin1(kAppVersion), QString::fromLatin1(buildVersion()),
          QString::fromLatin1(targetOS()), architectureName(QSysInfo::buildCpuArchitecture())};
}

QString VersionMarkdown(const BuildInfo& build) {
  return QStringLiteral("App version:\t%1\n\nBuild version:\t%2\n\nTarget OS:\t\t%3\n\nArchitecture:\t%4\n\n")
      .arg(build.AppVersion, build.BuildVersion, build.TargetOS, build.Architecture);
}

}  // namespace mirolt::views
