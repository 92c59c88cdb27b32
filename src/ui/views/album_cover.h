#pragma once

#include "model/api/album.h"
#include "ui/components/tappable.h"

#include <QImage>
#include <QRgb>
#include <QWidget>

#include <functional>

namespace mirolt::canvas {
class ImageObject;
class RectangleObject;
}  // namespace mirolt::canvas

namespace mirolt::views {

// The dark grey square shown where a cover is missing or not decoded yet.
inline constexpr QRgb kCoverPlaceholderColor = qRgba(60, 60, 60, 255);

// An album's cover in a square of fixed minimum edge: the grey placeholder until a picture is
// set, then the picture with cover fill (it fills the square, cropping what does not fit). An
// album whose cover is missing or does not decode shows a monogram instead, as the artist grid does.
// With a tap action the whole square is tappable by mouse, with the pointing-hand cursor; it
// takes no keyboard focus (the album's title does).
class AlbumCover : public components::Tappable {
  Q_OBJECT

 public:
  explicit AlbumCover(int edge, QWidget* parent = nullptr);

  // Shows `picture` in place of the placeholder (or the earlier picture); a null picture shows
  // the placeholder again, as for a reused row whose new album's cover is still to come.
  void SetPicture(const QImage& picture);
  // Shows the monogram of `initials` in place of the placeholder: the album has no cover to show.
  void ShowMonogram(const QString& initials);
  // The cover shown, null while the placeholder or the monogram shows.
  canvas::ImageObject* Picture() const;
  bool ShowsMonogram() const { return m_showsMonogram; }
  // A picture to assistive technology, named by the owner ("Cover of …").
  QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }

  // What a tap on the cover does; none by default.
  void SetOnTap(std::function<void()> onTap);

  QSize minimumSizeHint() const override { return {m_edge, m_edge}; }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  std::function<void()> tapAction() const override { return m_onTap; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  int m_edge;
  canvas::RectangleObject* m_placeholder;
  canvas::ImageObject* m_picture;
  bool m_showsMonogram = false;
  std::function<void()> m_onTap;
};

// The initials a coverless album's monogram shows: its title's, or its artist's when untitled.
QString AlbumInitials(const api::Album& album);

}  // namespace mirolt::views
