/*
 * Switches a square between a grey placeholder and a picture, each a child widget filling it. A
 * monogram is rendered to an image and shown through the same picture widget, so m_showsMonogram
 * is what tells it from a real cover.
 */
#include "ui/views/album_cover.h"

#include "album_collection/artist_initials.h"
#include "ui/canvas/image_object.h"
#include "ui/components/display_text.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/views/monogram.h"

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
  m_showsMonogram = false;
  m_picture->SetImage(picture);
  m_picture->setVisible(!picture.isNull());
  m_placeholder->setVisible(picture.isNull());
}

void AlbumCover::ShowMonogram(const QString& initials) {
  SetPicture(MonogramPicture(initials, this, m_edge, devicePixelRatioF()));
  // SetPicture clears the flag, so it is set after that call; otherwise Picture() would return the
  // monogram as a cover.
  m_showsMonogram = true;
}

canvas::ImageObject* AlbumCover::Picture() const {
  // isHidden looks at the widget's own state, so a cover still counts while the page holding it is
  // off screen.
  return m_picture->isHidden() || m_showsMonogram ? nullptr : m_picture;
}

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

QString AlbumInitials(const api::Album& album) {
  // A title of nothing but spaces simplifies to empty and falls back to the artist.
  const QString title = components::DisplayText(album.Album).simplified();
  return collection::ArtistInitials(title.isEmpty() ? components::DisplayText(album.Artist) : title);
}

}  // namespace mirolt::views
