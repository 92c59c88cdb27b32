#pragma once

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
// set, then the picture with cover fill (it fills the square, cropping what does not fit).
// With a tap action the whole square is tappable by mouse, with the pointing-hand cursor.
class AlbumCover : public QWidget {
  Q_OBJECT

 public:
  explicit AlbumCover(int edge, QWidget* parent = nullptr);

  // Replaces the placeholder (or the earlier picture). A null picture changes nothing.
  void SetPicture(const QImage& picture);
  // The picture shown, null while the placeholder shows.
  canvas::ImageObject* Picture() const { return m_picture; }
  canvas::RectangleObject* Placeholder() const { return m_placeholder; }

  // Called on a press and release inside the cover with the left button.
  void SetOnTap(std::function<void()> onTap);

  QSize minimumSizeHint() const override { return {m_edge, m_edge}; }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* shown() const;

  int m_edge;
  canvas::RectangleObject* m_placeholder;
  canvas::ImageObject* m_picture = nullptr;
  std::function<void()> m_onTap;
  bool m_pressed = false;
};

}  // namespace mirolt::views
