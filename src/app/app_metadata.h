#pragma once

#include <QSize>

class QApplication;

namespace mirolt::app {

inline constexpr const char* kAppName = "Mirolt Viewer";
// Reverse-domain identifier: the desktop file name on Linux (Wayland app id, taskbar
// grouping) and the "applicationIdentifier" property.
inline constexpr const char* kAppIdentifier = "net.mirolt.viewer";
inline constexpr const char* kWindowTitle = "Mirolt Viewer";
inline constexpr QSize kInitialWindowSize{1280, 768};
// The smallest window the user may drag to, where every page still shows its figures (unless
// the screen itself is smaller).
inline constexpr QSize kMinimumWindowSize{720, 480};

// Names of the application properties that carry the metadata Qt has no setter for.
inline constexpr const char* kBuildNumberProperty = "buildNumber";
inline constexpr const char* kReleaseBuildProperty = "releaseBuild";
inline constexpr const char* kIdentifierProperty = "applicationIdentifier";

// Registers the metadata on the application object: name, version (applicationVersion()),
// build number and release flag (properties above) and identifier.
void RegisterAppMetadata(QApplication& application);

// Sets logo.png, at 256 × 256, as the application and window icon. Decoding it is not needed
// for the window's first frame: the viewer calls this once that frame is out.
void SetApplicationIcon();

}  // namespace mirolt::app
