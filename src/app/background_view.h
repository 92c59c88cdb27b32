#pragma once

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace mirolt::app {

// The window background: the configured photograph filling the widget ("cover": aspect kept,
// the overflow cropped equally on both sides) over the window colour, at the configured
// translucency (0.1 nearly opaque, 1 invisible). The blend is cached as one opaque pixmap at
// device resolution and rebuilt only when the size or pixel ratio changes.
//
// The full-size photograph is needed only to rebuild the blend: it is let go shortly after a
// rebuild and decoded again by `reload` when the size changes later, so an idle window keeps
// only the blend. A null photograph, or a reload that gives none, leaves the window colour.
class BackgroundView : public QWidget {
 public:
  BackgroundView(QImage photo, std::function<QImage()> reload, double translucency, QWidget* parent = nullptr);

  // Whether the full-size photograph is held right now.
  bool HoldsPhoto() const { return !m_photo.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildCache(QSize pixelSize, qreal pixelRatio);

  QImage m_photo;
  std::function<QImage()> m_reload;
  double m_translucency;
  QPixmap m_cache;
  // Lets the photograph go once no rebuild has needed it for a while; a window being resized
  // rebuilds on every step and keeps it meanwhile.
  QTimer m_release;
};

}  // namespace mirolt::app
