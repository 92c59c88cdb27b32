#pragma once

#include "model/api/album.h"
#include "ui/views/album_cover.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mirolt::canvas {
class TextObject;
}

namespace mirolt::components {
class ClickableLabel;
class Squircle;
}

namespace mirolt::views {

// Edge of an album row's cover and of its placeholder, in units.
inline constexpr int detailedAlbumArtSize = 200;
// Height of every row of an artist's album list.
inline constexpr int kAlbumRowHeight = 208;
// The faint light veil a row lays over the card's glass.
inline constexpr QRgb kAlbumRowVeil = qRgba(220, 220, 220, 20);

// A row's content: the veil, the cover (the grey placeholder until a picture is set), the
// tappable "title [year]" caption, the three DR badges and the catalogue facts. A tap on the
// cover taps the caption. Made once per row and filled for each album the row shows.
class AlbumRowContent : public QWidget {
  Q_OBJECT

 public:
  explicit AlbumRowContent(QWidget* parent = nullptr);

  // Shows `album`, with `image` as its cover or the placeholder; a tap runs `onClick`.
  void Fill(const api::Album& album, const std::optional<QImage>& image, std::function<void()> onClick);

  AlbumCover* Cover() const { return m_cover; }
  components::ClickableLabel* Title() const { return m_title; }

 private:
  AlbumCover* m_cover;
  components::ClickableLabel* m_title;
  std::array<components::Squircle*, 3> m_badges;  // average, maximum, minimum
  std::array<canvas::TextObject*, 5> m_facts;     // source, barcode, label, catalogue number, country
};

// One reusable row of the album list. It shows one album at a time; the list hands it another
// album while scrolling. Cover tasks use the row's show count to notice, from any thread, that
// the row has moved on to another album.
class AlbumRow : public QWidget {
  Q_OBJECT

 public:
  explicit AlbumRow(QWidget* parent = nullptr);

  // Fills the row's content (made on the first call) for `album`.
  void Show(const api::AlbumPtr& album, const std::optional<QImage>& image, std::function<void()> onClick);

  const api::AlbumPtr& Album() const { return m_album; }
  // Null until the first Show.
  AlbumRowContent* Content() const { return m_content; }

  // Raised on every Show; a task compares it with the value it saw when it started.
  using ShowCount = std::shared_ptr<const std::atomic<uint64_t>>;
  ShowCount Shows() const { return m_shows; }
  uint64_t ShowNumber() const { return m_shows->load(); }

 private:
  api::AlbumPtr m_album;
  // Holds the row's height until the content replaces it.
  QWidget* m_strut;
  AlbumRowContent* m_content = nullptr;
  std::shared_ptr<std::atomic<uint64_t>> m_shows = std::make_shared<std::atomic<uint64_t>>(0);
};

// One line of facts in the theme's foreground colour and text size.
canvas::TextObject* monospacedLabel(const QString& value);

}  // namespace mirolt::views
