#pragma once

#include "ui/canvas/canvas_object.h"

#include <QImage>

#include <functional>

namespace mirolt::canvas {

// A canvas object whose pixels come from a generator called with the size in device pixels
// (width × devicePixelRatio, rounded). The returned image is drawn over the whole rect.
class RasterObject : public CanvasObject {
 public:
  using Generator = std::function<QImage(int pixelW, int pixelH)>;

  explicit RasterObject(Generator generator, QWidget* parent = nullptr);

  void SetGenerator(Generator generator);
  // Asks the generator again at the next paint.
  void Refresh() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Generator m_generator;
};

}  // namespace mirolt::canvas
