#pragma once

#include <QWidget>

namespace mirolt::canvas {

// Base of the canvas objects: painted widgets that take no pointer events (they pass to what
// lies beneath) and ask for the minimum size set with SetMinSize (0 × 0 until then), which is
// also their size hint.
class CanvasObject : public QWidget {
 public:
  explicit CanvasObject(QWidget* parent = nullptr);

  void SetMinSize(const QSize& size);
  const QSize& MinSize() const { return m_minSize; }

  QSize minimumSizeHint() const override { return m_minSize; }
  QSize sizeHint() const override { return minimumSizeHint(); }

 private:
  QSize m_minSize{0, 0};
};

}  // namespace mirolt::canvas
