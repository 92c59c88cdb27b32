#pragma once

#include "model/api/album.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mirolt::canvas {
class TextObject;
}

namespace mirolt::views {

// Edge of an album row's cover and of its placeholder, in units.
inline constexpr int detailedAlbumArtSize = 200;
// Height of every row of an artist's album list.
inline constexpr int kAlbumRowHeight = 208;
// The faint light veil a row lays over the card's glass.
inline constexpr QRgb kAlbumRowVeil = qRgba(220, 220, 220, 20);
// The dark grey square shown where a cover is missing or not decoded yet.
inline constexpr QRgb kCoverPlaceholderColor = qRgba(60, 60, 60, 255);

// One reusable row of the album list. It shows one album's content at a time; the list hands
// it another album while scrolling. Cover tasks use the row's show count to notice, from any
// thread, that the row has moved on to another album.
class AlbumRow : public QWidget {
  Q_OBJECT

 public:
  explicit AlbumRow(QWidget* parent = nullptr);

  // Makes `content` the row's only child, showing `album`. The previous content is deleted.
  void Show(const api::AlbumPtr& album, QWidget* content);
  // Replaces the content while the row keeps showing the same album. Keyboard focus on the old
  // content's caption moves to the new content's caption.
  void ReplaceContent(QWidget* content);

  const api::AlbumPtr& Album() const { return m_album; }
  QWidget* Content() const { return m_content; }

  // Raised on every Show; a task compares it with the value it saw when it started.
  using ShowCount = std::shared_ptr<const std::atomic<uint64_t>>;
  ShowCount Shows() const { return m_shows; }
  uint64_t ShowNumber() const { return m_shows->load(); }

 private:
  void swapContent(QWidget* content, bool keepFocus);

  api::AlbumPtr m_album;
  QWidget* m_content;
  std::shared_ptr<std::atomic<uint64_t>> m_shows = std::make_shared<std::atomic<uint64_t>>(0);
};

// A row's content: the veil, the cover (or the grey placeholder without `image`), the
// tappable "title [year]" caption running `onClick`, the three DR badges and the catalogue facts.
QWidget* detailedAlbumArtComponent(const api::Album& album, const std::optional<QImage>& image,
                                   std::function<void()> onClick);

// One line of facts in the theme's foreground colour and text size.
canvas::TextObject* monospacedLabel(const QString& value);

}  // namespace mirolt::views
