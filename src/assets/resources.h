#pragma once

#include <QByteArray>
#include <QString>

namespace mirolt::assets {

// Resource paths of the built-in files (all under the ":/" root of assets.qrc).
inline constexpr const char* kBackgroundsFolder = ":/bg";
inline constexpr const char* kCreditsPath = ":/bg/CREDITS.md";
inline constexpr const char* kEmailGifPath = ":/gifs/email.gif";
inline constexpr const char* kLogoPath = ":/logo.png";

// Registers the compiled-in resources. The resources live in a static library, whose
// registration code the linker would otherwise drop; every accessor here calls it, and code
// that opens a ":/" path directly (QMovie, QIcon) calls it first. Cheap after the first call.
void EnsureLoaded();

// A named in-memory file.
struct Resource {
  QString Name;
  QByteArray Content;
};

// The about page's looping at-sign animation, "email.gif" (55 × 60, 18 frames of 50 ms).
const Resource& EmailGIF();

// The application and window icon, "logo.png" (512 × 512, transparent).
const Resource& Logo();

}  // namespace mirolt::assets
