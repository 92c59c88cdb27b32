#include "ui/views/build_info.h"

#include "core/version.h"

#include <QSysInfo>

namespace mirolt::views {
namespace {

#define MIROLT_STRINGIFY_(x) #x
#define MIROLT_STRINGIFY(x) MIROLT_STRINGIFY_(x)

constexpr const char* compilerText() {
#if defined(__clang__)
  return "clang++ " __clang_version__;
#elif defined(__GNUC__)
  return "g++ " __VERSION__;
#elif defined(_MSC_FULL_VER)
  return "MSVC " MIROLT_STRINGIFY(_MSC_FULL_VER);
#else
  return "unknown compiler";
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
  return {QString::fromLatin1(kAppVersion), QString::fromLatin1(compilerText()),
          QString::fromLatin1(targetOS()), architectureName(QSysInfo::buildCpuArchitecture())};
}

QString VersionMarkdown(const BuildInfo& build) {
  return QStringLiteral("App version:\t%1\n\nBuild version:\t%2\n\nTarget OS:\t\t%3\n\nArchitecture:\t%4\n\n")
      .arg(build.AppVersion, build.Compiler, build.TargetOS, build.Architecture);
}

}  // namespace mirolt::views
