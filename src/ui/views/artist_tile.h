#pragma once

#include "ui/canvas/fade.h"
#include "ui/components/focus_ring.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace mirolt::canvas {
class ImageObject;
}

namespace mirolt::components {
class ClickableLabel;
}

namespace mirolt::views {

// A tile's art fades from invisible to this translucency, so it stays slightly see-through
// over the glass.
inline constexpr std::chrono::milliseconds kAlbumArtFadeIn{1000};
inline constexpr float kAlbumArtFinalTranslucency = 0.3f;

// A square picture with a caption across its middle: an artist in the all-artists grid, a
// photograph in the background picker. The picture fills the tile with cover fill and takes no
// pointer events; only the caption band reacts to taps. The art shows opaque until the owner
// fades it in or sets its final faded look.
class ArtistTile : public QWidget {
  Q_OBJECT

 public:
  ArtistTile(const QString& caption, const QImage& picture, std::function<void()> onTap,
             QWidget* parent = nullptr);

  canvas::ImageObject* Art() const { return m_art; }
  components::ClickableLabel* Caption() const { return m_caption; }

  // Replaces the picture; a null image lets the tile's picture go, leaving its caption.
  void SetPicture(const QImage& picture);
  bool HasPicture() const;

  // Fades the art from invisible to kAlbumArtFinalTranslucency over kAlbumArtFadeIn; a second
  // call starts the fade again from invisible.
  void FadeIn();
  // Shows the art at the end of the fade at once, as for a tile nobody sees arrive.
  void ShowFaded();

  // The ring that marks the grid's current tile while the keyboard is in use; the grid holds the
  // focus itself.
  void SetFocusRingShown(bool shown) { m_focusRing.SetShown(shown); }
  bool FocusRingShown() const { return m_focusRing.Shown(); }

 private:
  canvas::ImageObject* m_art;
  components::ClickableLabel* m_caption;
  // The art's translucency.
  canvas::Fade m_fade;
  components::LazyFocusRing m_focusRing;
};

}  // namespace mirolt::views
