#include "ui/views/album_cover.h"

#include "ui/canvas/image_object.h"
#include "ui/canvas/rectangle_object.h"

#include <QMouseEvent>

namespace mirolt::views {

AlbumCover::AlbumCover(int edge, QWidget* parent)
    : QWidget(parent), m_edge(edge),
      m_placeholder(new canvas::RectangleObject(QColor::fromRgba(kCoverPlaceholderColor), this)) {
  m_placeholder->SetMinSize(QSize(edge, edge));
}

QWidget* AlbumCover::shown() const {
  if (m_picture) return m_picture;
  return m_placeholder;
}

void AlbumCover::SetPicture(const QImage& picture) {
  if (picture.isNull()) return;
  if (!m_picture) {
    m_picture = new canvas::ImageObject(picture, this);
    m_picture->SetFillMode(canvas::FillMode::Cover);
    m_picture->SetMinSize(QSize(m_edge, m_edge));
    m_picture->setGeometry(rect());
    m_picture->show();
    delete m_placeholder;
    m_placeholder = nullptr;
    return;
  }
  m_picture->SetImage(picture);
}

void AlbumCover::SetOnTap(std::function<void()> onTap) {
  m_onTap = std::move(onTap);
  if (m_onTap) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void AlbumCover::resizeEvent(QResizeEvent*) { shown()->setGeometry(rect()); }

void AlbumCover::mousePressEvent(QMouseEvent* event) {
  m_pressed = m_onTap && event->button() == Qt::LeftButton;
  event->setAccepted(m_pressed);
}

void AlbumCover::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_pressed = false;
  // The action runs last, on a copy: it may open another page and replace this cover.
  if (tapped) {
    const auto onTap = m_onTap;
    onTap();
  }
}

}  // namespace mirolt::views
