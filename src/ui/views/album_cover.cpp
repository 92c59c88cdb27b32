#include "ui/views/album_cover.h"

#include "ui/canvas/image_object.h"
#include "ui/canvas/rectangle_object.h"

namespace mirolt::views {

AlbumCover::AlbumCover(int edge, QWidget* parent)
    : Tappable(0, parent), m_edge(edge),
      m_placeholder(new canvas::RectangleObject(QColor::fromRgba(kCoverPlaceholderColor), this)) {
  setFocusPolicy(Qt::NoFocus);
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

}  // namespace mirolt::views
