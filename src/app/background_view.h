#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace mirolt::app {

// The window background: the configured photograph filling the widget ("cover": aspect kept,
// the overflow cropped equally on both sides) over the window colour, at the configured
// translucency (0.1 nearly opaque, 1 invisible). The blend is cached as one opaque pixmap at
// device resolution and rebuilt only when the size or pixel ratio changes.
class BackgroundView : public QWidget {
 public:
  BackgroundView(QImage photo, double translucency, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildCache(QSize pixelSize, qreal pixelRatio);

  QImage m_photo;
  double m_translucency;
  QPixmap m_cache;
};

}  // namespace mirolt::app
