#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace mirolt::canvas {

// A canvas object whose pixels come from a generator called with the size in device pixels
// (width × devicePixelRatio, rounded). The returned image is drawn over the whole rect.
class RasterObject : public QWidget {
 public:
  using Generator = std::function<QImage(int pixelW, int pixelH)>;

  explicit RasterObject(Generator generator, QWidget* parent = nullptr);

  void SetGenerator(Generator generator);
  void SetMinSize(const QSize& size);
  // Asks the generator again at the next paint.
  void Refresh() { update(); }

  QSize minimumSizeHint() const override { return m_minSize; }
  QSize sizeHint() const override { return m_minSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Generator m_generator;
  QSize m_minSize{0, 0};
};

}  // namespace mirolt::canvas
