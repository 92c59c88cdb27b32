#pragma once

#include <QString>

namespace mirolt::views {

// What this binary was built with and for, as the about page reports it.
struct BuildInfo {
  QString AppVersion;    // "0.8.1"
  QString BuildVersion;  // the kind of build and the Qt it was built with: "release, Qt 6.4.2"
  QString TargetOS;      // "linux", "windows", "darwin", …
  QString Architecture;  // "amd64", "arm64", "386", …
};

BuildInfo ThisBuild();

// The about page's version block as Markdown: one paragraph per line, a caption, tabs, and
// the value.
QString VersionMarkdown(const BuildInfo& build);

}  // namespace mirolt::views
