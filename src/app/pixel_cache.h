#pragma once

#include <QImage>

#include <filesystem>
#include <string>
#include <string_view>

namespace mirolt::app {

// Keeps images that are costly to make between runs of the program: one file per slot, holding
// the image and the key it was made for (the window background's blurred photograph, its blend
// into the window). A slot read back for another key, or a file that is not whole, reads as a
// null image and the caller makes the image again.
//
// A file is replaced whole (written beside, then renamed), never rewritten in place, so a reader
// never sees half of one. An image is read into memory of its own, never mapped: the folder is the
// user's, and a file cut short or rewritten there by anyone ends a read with an error, where the
// pixels of a mapping would fault the program as they are drawn.
class PixelCache {
 public:
  // An empty folder keeps nothing.
  explicit PixelCache(std::filesystem::path folder = {}) : m_folder(std::move(folder)) {}

  bool Keeps() const { return !m_folder.empty(); }

  // The image kept in `slot` for `key`, or a null image.
  QImage Load(std::string_view slot, std::string_view key) const;
  // Keeps `image` in `slot` for `key`, replacing what the slot held. False when nothing was
  // kept: no folder, a format without a plain four-byte pixel, or the file could not be written.
  bool Save(std::string_view slot, std::string_view key, const QImage& image) const;

 private:
  std::filesystem::path fileOf(std::string_view slot) const;

  std::filesystem::path m_folder;
};

// The viewer's cache folder: $XDG_CACHE_HOME/mirolt-viewer when that is an absolute path, else
// ~/.cache/mirolt-viewer; empty when neither is known.
std::filesystem::path PixelCacheFolder();

}  // namespace mirolt::app
