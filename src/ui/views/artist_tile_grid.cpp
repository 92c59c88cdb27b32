#include "ui/views/artist_tile_grid.h"

#include "album_collection/artist_initials.h"
#include "core/dispatch.h"
#include "ui/components/accessibility.h"
#include "core/drain_queue.h"
#include "ui/components/clickable_label.h"
#include "ui/components/copy_menu.h"
#include "ui/components/display_text.h"
#include "ui/layout/item_layout.h"
#include "ui/views/monogram.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <deque>

namespace mirolt::views {
namespace {

// Scrolls `scroll` as little as needed for `rect` (in its widget's coordinates) to show whole,
// as QScrollArea::ensureWidgetVisible does for a widget: the cell may have no tile yet.
void showWhole(QScrollArea& scroll, const QRect& rect) {
  const QRect visible(-scroll.widget()->pos(), scroll.viewport()->size());
  if (visible.contains(rect)) return;
  auto follow = [](QScrollBar* bar, int low, int high, int shownLow, int shownHigh, int view) {
    if (high - low + 1 > view) {
      bar->setValue((low + high) / 2 - view / 2);
    } else if (high > shownHigh) {
      bar->setValue(high - view + 1);
    } else if (low < shownLow) {
      bar->setValue(low);
    }
  };
  follow(scroll.horizontalScrollBar(), rect.left(), rect.right(), visible.left(), visible.right(), visible.width());
  follow(scroll.verticalScrollBar(), rect.top(), rect.bottom(), visible.top(), visible.bottom(), visible.height());
}

}  // namespace

// The pictures the tiles near the view still lack, decoded on the background pool by at most
// PoolBound() tasks of this grid at a time, in the order asked. Each new request replaces the
// list, so cells the view has already left are skipped.
struct ArtistTileGrid::PictureRequests {
  struct Request {
    int position;
    std::string artist;
  };

  std::weak_ptr<collection::AlbumCollectionDomain> domain;
  QPointer<ArtistTileGrid> grid;  // read on the UI thread only
  core::DrainQueue<Request> pending{core::PoolBound()};

  // UI thread.
  static void Ask(const std::shared_ptr<PictureRequests>& self, std::deque<Request> requests) {
    for (int start = self->pending.Replace(std::move(requests)); start > 0; --start) {
      core::RunOnPool([self] { Decode(self); });
    }
  }

  // Pool task.
  static void Decode(const std::shared_ptr<PictureRequests>& self) {
    while (std::optional<Request> next = self->pending.Take()) {
      auto owner = self->domain.lock();
      if (!owner) continue;
      std::optional<QImage> thumbnail = owner->ArtistThumbnail(next->artist);
      if (!thumbnail) continue;
      core::RunOnUi([self, request = std::move(*next), thumbnail = std::move(*thumbnail)] {
        if (self->grid) self->grid->showPicture(request.position, request.artist, thumbnail);
      });
    }
  }
};

ArtistTileGrid::ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain, QWidget* parent)
    : ArtistTileGrid(domain, domain->Artists().Get(), parent) {}

ArtistTileGrid::ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain,
                               std::vector<std::string> artists, QWidget* parent)
    : QWidget(parent), m_domain(domain), m_artists(std::move(artists)),
      m_tiles([this] { return newTile(); }, [this](int position, ArtistTile* tile) { bind(position, tile); }),
      m_pictureRequests(std::make_shared<PictureRequests>()),
      m_makeTiles([this] { followView(kTilesPerSlice); }),
      m_keyboardFocus(this, [this](bool) { showCurrentRing(); }) {
  m_pictureRequests->domain = domain;
  m_pictureRequests->grid = this;
  setFocusPolicy(Qt::TabFocus);
  components::EnsureComponentAccessibility();
  setAccessibleName(QStringLiteral("Artists"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ArtistTileGrid::SetArtists(std::vector<std::string> artists) {
  if (artists == m_artists) return;
  const std::string current = m_current >= 0 ? m_artists[static_cast<size_t>(m_current)] : std::string();
  m_artists = std::move(artists);
  m_current = -1;
  if (!current.empty()) {
    const auto found = std::find(m_artists.begin(), m_artists.end(), current);
    if (found != m_artists.end()) m_current = static_cast<int>(found - m_artists.begin());
  }
  // Every tile stands for another artist now: all of them are free to be given out again.
  m_tiles.Keep(0, -1);
  heightChanged();
  followView();
}

layout::GridCells ArtistTileGrid::cells() const {
  return {QSize(albumArtSize, albumArtSize), layout::PaddingUnits(this), layout::RowFill::Stretch};
}

QRect ArtistTileGrid::CellRect(int position) const { return cells().RectOf(position, width()); }

int ArtistTileGrid::heightForWidth(int width) const {
  return cells().HeightFor(static_cast<int>(m_artists.size()), width);
}

QSize ArtistTileGrid::sizeHint() const { return {albumArtSize, heightForWidth(width())}; }

QSize ArtistTileGrid::minimumSizeHint() const { return {albumArtSize, 0}; }

void ArtistTileGrid::heightChanged() {
  updateGeometry();
  // A scroll area sizes its widget only when told the widget's size changed.
  if (parentWidget() != nullptr && parentWidget()->layout() == nullptr) resize(width(), heightForWidth(width()));
}

ArtistTile* ArtistTileGrid::newTile() {
  auto* tile = new ArtistTile(QString(), QImage(), {}, this);
  components::ClickableLabel* caption = tile->Caption();
  caption->OnTap = [this, tile] { OpenAt(m_tiles.RowOf(tile)); };
  // Two lines keep the cover in view; a longer name ends in "…" and shows whole as a tooltip.
  caption->SetMaxLines(kTileNameLines);
  components::AddCopyMenu(caption, [caption] {
    return std::vector<components::CopyEntry>{{QStringLiteral("Copy"), caption->Text()}};
  });
  // The grid takes the keyboard focus for all its tiles.
  caption->setFocusPolicy(Qt::NoFocus);
  return tile;
}

void ArtistTileGrid::bind(int position, ArtistTile* tile) {
  const std::string& artist = m_artists[static_cast<size_t>(position)];
  tile->Caption()->SetText(components::DisplayText(artist));
  tile->SetFocusRingShown(position == m_current && m_keyboardFocus.Visible());
  auto domain = m_domain.lock();
  std::optional<QImage> cached = domain ? domain->CachedArtistThumbnail(artist) : std::nullopt;
  tile->SetPicture(cached ? pictureFor(position, *cached) : QImage());
  // A picture the domain still holds shows at once: the tile only changed hands.
  tile->ShowFaded();
}

void ArtistTileGrid::showPicture(int position, const std::string& artist, const QImage& thumbnail) {
  ArtistTile* tile = TileAt(position);
  // The view may have moved on, or the order changed, while the picture was decoded.
  if (tile == nullptr || tile->HasPicture() || m_artists[static_cast<size_t>(position)] != artist) return;
  tile->SetPicture(pictureFor(position, thumbnail));
  reveal(tile);
}

QImage ArtistTileGrid::pictureFor(int position, const QImage& thumbnail) {
  if (!thumbnail.isNull()) return thumbnail;
  // An artist without a cover that decodes is shown by its initials.
  const QString name = components::DisplayText(m_artists[static_cast<size_t>(position)]);
  return MonogramPicture(collection::ArtistInitials(name), this, albumArtSize, devicePixelRatioF());
}

void ArtistTileGrid::reveal(ArtistTile* tile) {
  // A fade nobody can see would still repaint its tile sixty times a second: tiles out of view
  // show their final look at once.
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
  if (viewport == nullptr) return rect();
  return QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size()) & rect();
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

void ArtistTileGrid::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followView();
}

std::pair<int, int> ArtistTileGrid::cellsShown(int margin) const {
  const QRect shown = shownRect();
  if (shown.isEmpty()) return {0, -1};
  return cells().IndexesBetween(shown.top() - margin, shown.bottom() + margin, static_cast<int>(m_artists.size()),
                                width());
}

bool ArtistTileGrid::ViewFilled() const {
  const auto [first, last] = cellsShown(0);
  for (int position = first; position <= last; ++position) {
    const ArtistTile* tile = TileAt(position);
    if (tile == nullptr || !tile->HasPicture()) return false;
  }
  return true;
}

void ArtistTileGrid::followView(int mostMade) {
  watchViewport();
  const std::pair<int, int> inView = cellsShown(0);
  const std::pair<int, int> inRange = cellsShown(kTileMarginViews * shownRect().height());
  // Outside the range, every tile waits, hidden, to be given out again. The tiles there are go
  // to the cells in view first, then to those around it.
  m_tiles.Keep(inRange.first, inRange.second);
  const int tilesBefore = m_tiles.WidgetCount();
  const bool viewDone = m_tiles.Fill(inView.first, inView.second, mostMade);
  const int madeForView = m_tiles.WidgetCount() - tilesBefore;
  if (!viewDone || !m_tiles.Fill(inRange.first, inRange.second, mostMade - madeForView)) m_makeTiles.Ask();
  m_tiles.Place([this](int position) { return CellRect(position); });
  askForPictures(inView);
}

void ArtistTileGrid::askForPictures(std::pair<int, int> inView) {
  // The tiles in view are decoded first, then those around it, nearest first.
  auto distance = [inView](int position) {
    if (position < inView.first) return inView.first - position;
    return std::max(0, position - inView.second);
  };
  std::vector<PictureRequests::Request> wanted;
  m_tiles.ForEach([&](int position, ArtistTile* tile) {
    if (position >= 0 && !tile->HasPicture()) wanted.push_back({position, m_artists[static_cast<size_t>(position)]});
  });
  std::sort(wanted.begin(), wanted.end(), [&](const auto& a, const auto& b) {
    return std::pair(distance(a.position), a.position) < std::pair(distance(b.position), b.position);
  });
  PictureRequests::Ask(m_pictureRequests, {std::make_move_iterator(wanted.begin()), std::make_move_iterator(wanted.end())});
}

void ArtistTileGrid::OpenAt(int position) {
  if (position < 0) return;
  if (auto domain = m_domain.lock()) domain->SetSelectedArtist(m_artists[static_cast<size_t>(position)]);
}

void ArtistTileGrid::SetCurrentPosition(int position) {
  if (position < 0 || position >= static_cast<int>(m_artists.size()) || position == m_current) return;
  if (ArtistTile* previous = TileAt(m_current)) previous->SetFocusRingShown(false);
  m_current = position;
  // Bringing the cell into view gives it its tile, which shows the ring.
  for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      if (QWidget* content = scroll->widget()) {
        const QRect cell = CellRect(position);
        showWhole(*scroll, QRect(mapTo(content, cell.topLeft()), cell.size()));
      }
      break;
    }
  }
  showCurrentRing();
  if (hasFocus()) components::AnnounceAccessibleItem(this, position);
}

void ArtistTileGrid::showCurrentRing() {
  if (ArtistTile* tile = TileAt(m_current)) tile->SetFocusRingShown(m_keyboardFocus.Visible());
}

void ArtistTileGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (m_current < 0) SetCurrentPosition(0);
}

void ArtistTileGrid::contextMenuEvent(QContextMenuEvent* event) {
  ArtistTile* tile = TileAt(m_current);
  if (event->reason() != QContextMenuEvent::Keyboard || tile == nullptr) return QWidget::contextMenuEvent(event);
  emit tile->Caption()->customContextMenuRequested(tile->Caption()->rect().center());
}

QVariant ArtistTileGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query != Qt::ImCursorRectangle) return QWidget::inputMethodQuery(query);
  if (m_artists.empty()) return QRect(0, 0, 1, 1);
  return CellRect(std::max(m_current, 0));
}

void ArtistTileGrid::keyPressEvent(QKeyEvent* event) {
  if (components::IsActivationKey(*event)) {
    ArtistTile* tile = TileAt(m_current);
    // A held key taps once. The tap runs last: it may open another page.
    if (tile != nullptr && !event->isAutoRepeat()) tile->Caption()->Tapped();
    return;
  }
  const int columns = cells().ColumnsFor(width());
  const int last = static_cast<int>(m_artists.size()) - 1;
  const int key = components::PlainKey(*event);
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  // The focus may have come before there was anything to move to: the first arrow lands on the
  // first cell.
  if (arrow && m_current < 0) {
    SetCurrentPosition(0);
    return;
  }
  switch (key) {
    case Qt::Key_Left: SetCurrentPosition(m_current - 1); break;
    case Qt::Key_Right: SetCurrentPosition(std::min(m_current + 1, last)); break;
    case Qt::Key_Up: SetCurrentPosition(m_current - columns); break;
    case Qt::Key_Down:
      if (m_current + columns <= last) SetCurrentPosition(m_current + columns);
      break;
    case Qt::Key_Home: SetCurrentPosition(0); break;
    case Qt::Key_End: SetCurrentPosition(last); break;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace mirolt::views

namespace mirolt::views {

int ArtistTileGrid::AccessibleItemCount() const { return static_cast<int>(m_artists.size()); }

QString ArtistTileGrid::AccessibleItemName(int item) const {
  return components::DisplayText(m_artists[static_cast<size_t>(item)]);
}

QRect ArtistTileGrid::AccessibleItemRect(int item) { return CellRect(item); }

void ArtistTileGrid::FocusAccessibleItem(int item) { SetCurrentPosition(item); }

void ArtistTileGrid::PressAccessibleItem(int item) { OpenAt(item); }

}  // namespace mirolt::views
