#include "ui/views/artist_tile_grid.h"

#include "album_collection/artist_initials.h"
#include "core/dispatch.h"
#include "core/drain_queue.h"
#include "ui/components/clickable_label.h"
#include "ui/components/copy_menu.h"
#include "ui/components/display_text.h"
#include "ui/components/focus_ring.h"
#include "ui/layout/grid_wrap_layout.h"
#include "ui/views/monogram.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>

#include <deque>
#include <iterator>
#include <unordered_map>

namespace mirolt::views {
namespace {

// A cell of the grid: a place in the layout that holds its artist's tile once that has arrived.
// An empty cell is no widget at all and a tile is not a layout item, so laying out a grid of
// hundreds of artists costs next to nothing, and a tile arriving never makes the grid (or the
// tiles already there) lay out again.
class TileCell : public QLayoutItem {
 public:
  explicit TileCell(QSize size) : m_size(size) {}

  QSize sizeHint() const override { return m_size; }
  QSize minimumSize() const override { return m_size; }
  QSize maximumSize() const override { return m_size; }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool isEmpty() const override { return false; }
  QRect geometry() const override { return m_rect; }
  void setGeometry(const QRect& rect) override {
    m_rect = rect;
    if (m_tile) m_tile->setGeometry(rect);
  }

  ArtistTile* Tile() const { return m_tile; }
  void SetTile(ArtistTile* tile) {
    m_tile = tile;
    tile->setGeometry(m_rect);
  }

 private:
  QSize m_size;
  QRect m_rect;
  QPointer<ArtistTile> m_tile;
};

// Whether `cell` lies within `reach` view heights of `shown`. Without a view or before the cell
// has its place, every cell counts as near.
bool nearView(const QRect& cell, const QRect& shown, int reach) {
  if (shown.isEmpty() || cell.isEmpty()) return true;
  const int margin = reach * shown.height();
  return cell.intersects(shown.adjusted(0, -margin, 0, margin));
}

}  // namespace

// The tiles whose pictures are asked for again, decoded by one background task at a time in the
// order asked. Each new request replaces the list, so tiles the view has already left are skipped.
struct ArtistTileGrid::PictureRequests {
  struct Request {
    int position;
    std::string artist;
  };

  std::weak_ptr<collection::AlbumCollectionDomain> domain;
  QPointer<ArtistTileGrid> grid;  // read on the UI thread only

  core::DrainQueue<Request> pending;

  // UI thread.
  void Ask(std::deque<Request> requests, const std::shared_ptr<PictureRequests>& self) {
    if (pending.Replace(std::move(requests))) core::RunTask([self] { self->Decode(self); });
  }

  // Background task.
  void Decode(const std::shared_ptr<PictureRequests>& self) {
    while (std::optional<Request> next = pending.Take()) {
      auto owner = domain.lock();
      if (!owner) continue;
      std::optional<QImage> thumbnail = owner->ArtistThumbnail(next->artist);
      if (!thumbnail) continue;
      core::RunOnUi([self, position = next->position, thumbnail = std::move(*thumbnail)] {
        if (self->grid) self->grid->restorePicture(position, thumbnail);
      });
    }
  }
};

// What the decoding tasks hand to the UI thread. Thumbnails arrive on the decoding threads and
// wait here; one queued hand-over at a time places them, a slice's worth per turn of the event
// loop (kTilesPerSlice), so hundreds of arrivals never become one long stall.
struct ArtistTileGrid::Arrivals {
  struct Arrival {
    int position;
    std::string artist;
    QImage thumbnail;
  };

  // Name → cell position, complete before the listener is registered and never changed, so the
  // decoding threads read it without a lock. For a repeated name the last position wins.
  std::unordered_map<std::string, int> artistIndex;
  QPointer<ArtistTileGrid> grid;  // read on the UI thread only

  core::DrainQueue<Arrival> pending;

  // Decoding thread.
  void Receive(const std::string& artist, const QImage& thumbnail, const std::shared_ptr<Arrivals>& self) {
    auto found = artistIndex.find(artist);
    if (found == artistIndex.end()) return;
    if (pending.Push({found->second, artist, thumbnail})) core::RunOnUi([self] { self->Place(self); });
  }

  // UI thread.
  void Place(const std::shared_ptr<Arrivals>& self) {
    QElapsedTimer slice;
    slice.start();
    for (int placed = 0;; ++placed) {
      if (placed == kTilesPerSlice || slice.elapsed() >= kTilePlacementSlice.count()) {
        core::RunOnUi([self] { self->Place(self); });
        return;
      }
      std::optional<Arrival> next = pending.Take();
      if (!next) return;
      if (grid) grid->placeTile(next->position, next->artist, next->thumbnail);
    }
  }
};

ArtistTileGrid::ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain, QWidget* parent)
    : ArtistTileGrid(domain, domain->Artists().Get(), parent) {}

ArtistTileGrid::ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain,
                               std::vector<std::string> artists, QWidget* parent)
    : QWidget(parent), m_domain(domain), m_artists(std::move(artists)),
      m_arrivals(std::make_shared<Arrivals>()),
      m_pictureRequests(std::make_shared<PictureRequests>()),
      m_keyboardFocus(this, [this](bool) { showCurrentRing(); }) {
  m_arrivals->grid = this;
  m_pictureRequests->domain = domain;
  m_pictureRequests->grid = this;
  setFocusPolicy(Qt::TabFocus);
  for (int i = 0; i < static_cast<int>(m_artists.size()); ++i) m_arrivals->artistIndex[m_artists[i]] = i;

  // Every cell keeps its place from the start, so the layout does not move as tiles arrive.
  const QSize cellSize(albumArtSize, albumArtSize);
  auto* grid = new layout::GridWrapLayout(cellSize, layout::RowFill::Stretch);
  setLayout(grid);
  m_cells.reserve(m_artists.size());
  for (size_t i = 0; i < m_artists.size(); ++i) {
    auto* cell = new TileCell(cellSize);
    m_cells.push_back(cell);
    grid->addItem(cell);
  }

  // Thumbnails arrive on the decoding threads, which may be inside the listener while the grid
  // goes away: the listener reaches the arrivals only weakly.
  std::weak_ptr<Arrivals> arrivals = m_arrivals;
  m_thumbnails = domain->AddArt128Listener([arrivals](const std::string& artist, const QImage& thumbnail) {
    if (auto self = arrivals.lock()) self->Receive(artist, thumbnail, self);
  });
}

ArtistTile* ArtistTileGrid::TileAt(int position) const {
  if (position < 0 || position >= static_cast<int>(m_cells.size())) return nullptr;
  return static_cast<TileCell*>(m_cells[static_cast<size_t>(position)])->Tile();
}

void ArtistTileGrid::PlaceTile(const std::string& artist, const QImage& thumbnail) {
  auto found = m_arrivals->artistIndex.find(artist);
  if (found != m_arrivals->artistIndex.end()) placeTile(found->second, artist, thumbnail);
}

void ArtistTileGrid::placeTile(int position, const std::string& artist, const QImage& thumbnail) {
  std::weak_ptr<collection::AlbumCollectionDomain> domain = m_domain;
  const QString name = components::DisplayText(artist);
  auto* cell = static_cast<TileCell*>(m_cells[static_cast<size_t>(position)]);
  // A tile arriving far from the view comes without its picture, as if it had let it go.
  const QImage picture = nearView(cell->geometry(), shownRect(), kPictureKeepViews) ? pictureFor(position, thumbnail)
                                                                                    : QImage();
  auto* tile = new ArtistTile(name, picture, [domain, artist] {
    if (auto d = domain.lock()) d->SetSelectedArtist(artist);
  });
  // Two lines keep the cover in view; a longer name ends in "…" and shows whole as a tooltip.
  tile->Caption()->SetMaxLines(kTileNameLines);
  components::AddCopyMenu(tile->Caption(),
                          [name] { return std::vector<components::CopyEntry>{{QStringLiteral("Copy"), name}}; });
  delete cell->Tile();
  tile->setParent(this);
  cell->SetTile(tile);
  // The grid takes the keyboard focus for all its tiles.
  tile->Caption()->setFocusPolicy(Qt::NoFocus);
  tile->show();
  if (position == m_current) showCurrentRing();
  reveal(tile);
}

QImage ArtistTileGrid::pictureFor(int position, const QImage& thumbnail) {
  if (!thumbnail.isNull()) return thumbnail;
  // An artist without a cover that decodes is shown by its initials.
  const QString name = components::DisplayText(m_artists[static_cast<size_t>(position)]);
  return MonogramPicture(collection::ArtistInitials(name), this, albumArtSize, devicePixelRatioF());
}

void ArtistTileGrid::reveal(ArtistTile* tile) {
  // A fade nobody can see would still repaint its tile sixty times a second; with hundreds of
  // tiles arriving at once that alone holds up the UI thread. Tiles out of view show their
  // final look at once.
  if (tile->visibleRegion().isEmpty()) {
    tile->ShowFaded();
  } else {
    tile->FadeIn();
  }
}

QWidget* ArtistTileGrid::scrollViewport() const {
  for (const QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(up)) return scroll->viewport();
  }
  return nullptr;
}

QRect ArtistTileGrid::shownRect() const {
  const QWidget* viewport = scrollViewport();
  if (viewport == nullptr) return {};
  return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size());
}

void ArtistTileGrid::watchViewport() {
  // A view that grows taller without the grid moving or changing size still shows more of it.
  QWidget* viewport = scrollViewport();
  if (viewport == m_watchedViewport) return;
  if (m_watchedViewport) m_watchedViewport->removeEventFilter(this);
  m_watchedViewport = viewport;
  if (viewport) viewport->installEventFilter(this);
}

bool ArtistTileGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_watchedViewport && event->type() == QEvent::Resize) followView();
  return QWidget::eventFilter(watched, event);
}

void ArtistTileGrid::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  followView();
}

void ArtistTileGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followView();
}

void ArtistTileGrid::followView() {
  watchViewport();
  const QRect shown = shownRect();
  if (shown.isEmpty()) return;
  auto domain = m_domain.lock();
  if (!domain) return;
  // The tiles in view are decoded before those around it.
  std::deque<PictureRequests::Request> requests;
  std::deque<PictureRequests::Request> nearby;
  for (size_t i = 0; i < m_cells.size(); ++i) {
    ArtistTile* tile = static_cast<TileCell*>(m_cells[i])->Tile();
    if (tile == nullptr) continue;  // still to arrive, with its picture
    const QRect cell = m_cells[i]->geometry();
    if (!nearView(cell, shown, kPictureKeepViews)) {
      if (tile->HasPicture()) tile->SetPicture({});
      continue;
    }
    if (tile->HasPicture() || !nearView(cell, shown, kPictureReachViews)) continue;
    // Thumbnails the domain still holds come back at once; the others are decoded again.
    const int position = static_cast<int>(i);
    if (auto cached = domain->CachedArtistThumbnail(m_artists[i])) {
      restorePicture(position, *cached);
    } else {
      (cell.intersects(shown) ? requests : nearby).push_back({position, m_artists[i]});
    }
  }
  std::move(nearby.begin(), nearby.end(), std::back_inserter(requests));
  m_pictureRequests->Ask(std::move(requests), m_pictureRequests);
}

void ArtistTileGrid::restorePicture(int position, const QImage& thumbnail) {
  ArtistTile* tile = TileAt(position);
  if (tile == nullptr || tile->HasPicture()) return;
  // The view may have moved on while the picture was decoded.
  if (!nearView(m_cells[static_cast<size_t>(position)]->geometry(), shownRect(), kPictureKeepViews)) return;
  tile->SetPicture(pictureFor(position, thumbnail));
  reveal(tile);
}

int ArtistTileGrid::placedFrom(int start, int step) const {
  for (int position = start; position >= 0 && position < static_cast<int>(m_cells.size()); position += step) {
    if (TileAt(position) != nullptr) return position;
  }
  return -1;
}

void ArtistTileGrid::setCurrent(int position) {
  if (position < 0 || position == m_current) return;
  if (ArtistTile* previous = TileAt(m_current)) previous->SetFocusRingShown(false);
  m_current = position;
  showCurrentRing();
  for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      scroll->ensureWidgetVisible(TileAt(position), 0, 0);
      break;
    }
  }
}

void ArtistTileGrid::showCurrentRing() {
  if (ArtistTile* tile = TileAt(m_current)) tile->SetFocusRingShown(m_keyboardFocus.Visible());
}

void ArtistTileGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (TileAt(m_current) == nullptr) setCurrent(placedFrom(0, 1));
}

void ArtistTileGrid::contextMenuEvent(QContextMenuEvent* event) {
  ArtistTile* tile = TileAt(m_current);
  if (event->reason() != QContextMenuEvent::Keyboard || tile == nullptr) return QWidget::contextMenuEvent(event);
  emit tile->Caption()->customContextMenuRequested(tile->Caption()->rect().center());
}

QVariant ArtistTileGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImCursorRectangle) return QWidget::inputMethodQuery(query);
  const QWidget* tile = TileAt(m_current);
  if (!tile) return QRect(0, 0, 1, 1);
  return QRect(tile->mapTo(this, QPoint(0, 0)), tile->size());
}

void ArtistTileGrid::keyPressEvent(QKeyEvent* event) {
  if (components::IsActivationKey(*event)) {
    ArtistTile* tile = TileAt(m_current);
    // A held key taps once. The tap runs last: it may open another page.
    if (tile != nullptr && !event->isAutoRepeat()) tile->Caption()->Tapped();
    return;
  }
  const int columns = static_cast<layout::GridWrapLayout*>(layout())->ColumnsFor(width());
  const int last = static_cast<int>(m_cells.size()) - 1;
  const int key = components::PlainKey(*event);
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  // The focus may have come before any tile did: the first arrow lands on the first tile.
  if (arrow && TileAt(m_current) == nullptr) {
    setCurrent(placedFrom(0, 1));
    return;
  }
  switch (key) {
    case Qt::Key_Left: setCurrent(placedFrom(m_current - 1, -1)); break;
    case Qt::Key_Right: setCurrent(placedFrom(m_current + 1, 1)); break;
    case Qt::Key_Up: setCurrent(placedFrom(m_current - columns, -columns)); break;
    case Qt::Key_Down: setCurrent(placedFrom(m_current + columns, columns)); break;
    case Qt::Key_Home: setCurrent(placedFrom(0, 1)); break;
    case Qt::Key_End: setCurrent(placedFrom(last, -1)); break;
    default: QWidget::keyPressEvent(event);
  }
}

ArtistTileGrid* albumArtWrapper(std::shared_ptr<collection::AlbumCollectionDomain> d) {
  std::vector<std::string> artists = d->Artists().Get();
  return albumArtWrapper(std::move(d), std::move(artists));
}

ArtistTileGrid* albumArtWrapper(std::shared_ptr<collection::AlbumCollectionDomain> d,
                                std::vector<std::string> artists) {
  auto* grid = new ArtistTileGrid(d, std::move(artists));
  core::RunTask([d] { d->StartArtDecoding(); });
  return grid;
}

}  // namespace mirolt::views
