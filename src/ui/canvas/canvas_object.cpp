/*
 * Makes painted widgets transparent to the mouse and stores their minimum size.
 */
#include "ui/canvas/canvas_object.h"

namespace mirolt::canvas {

CanvasObject::CanvasObject(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CanvasObject::SetMinSize(const QSize& size) {
  if (m_minSize == size) return;
  m_minSize = size;
  // The size hints return m_minSize, so layouts must query them again.
  updateGeometry();
}

}  // namespace mirolt::canvas
