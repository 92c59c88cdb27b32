#include "ui/views/album_cover.h"

#include "ui/canvas/image_object.h"
#include "ui/canvas/rectangle_object.h"

namespace mirolt::views {

AlbumCover::AlbumCover(int edge, QWidget* parent)
    : Tappable(0, parent), m_edge(edge),
      m_placeholder(new canvas::RectangleObject(QColor::fromRgba(kCoverPlaceholderColor), this)),
      m_picture(new canvas::ImageObject(QImage(), this)) {
  setFocusPolicy(Qt::NoFocus);
  m_placeholder->SetMinSize(QSize(edge, edge));
  m_picture->SetFillMode(canvas::FillMode::Cover);
  m_picture->SetMinSize(QSize(edge, edge));
  m_picture->hide();
}

void AlbumCover::SetPicture(const QImage& picture) {
  m_picture->SetImage(picture);
  m_picture->setVisible(!picture.isNull());
  m_placeholder->setVisible(picture.isNull());
}

canvas::ImageObject* AlbumCover::Picture() const { return m_picture->isHidden() ? nullptr : m_picture; }

void AlbumCover::SetOnTap(std::function<void()> onTap) {
  m_onTap = std::move(onTap);
  if (m_onTap) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void AlbumCover::resizeEvent(QResizeEvent*) {
  m_placeholder->setGeometry(rect());
  m_picture->setGeometry(rect());
}

}  // namespace mirolt::views
