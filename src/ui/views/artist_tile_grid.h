#pragma once

#include "album_collection/album_collection_domain.h"
#include "core/later_once.h"
#include "ui/components/accessible_items.h"
#include "ui/components/keyboard_focus.h"
#include "ui/components/row_recycler.h"
#include "ui/layout/grid_cells.h"
#include "ui/views/artist_tile.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace mirolt::views {

// Width and height of every cell of the grid, in units.
inline constexpr int albumArtSize = 128;
// The most lines an artist's name takes across its tile.
inline constexpr int kTileNameLines = 2;
// Tiles exist only for the cells the scroll area shows and for those within this many view
// heights above and below it: the grid's widgets and memory follow the view, not the number of
// artists. Scrolling hands the tiles that leave that band to the cells that enter it, and a page
// scrolled into view finds its pictures there already.
inline constexpr int kTileMarginViews = 1;
// New tiles are made in turns of the event loop of their own, at most this many per turn, the
// cells in view first, so that a first view or a taller window never holds the window up while
// they are built. Tiles that exist already are given to the cells in view at once.
inline constexpr int kTilesPerSlice = 24;

// The body of the all-artists page once a collection is loaded: one square cell per artist, in
// the order given, that shows the artist's tile (the cover of the first of the artist's albums
// whose cover decodes, with the artist's name across the middle, or the artist's initials where
// no cover decodes). Every tile opens its artist.
//
// Inside a scroll area, only the cells near the view have tiles. A cell that gets a tile shows
// the name at once, and the picture too when the domain still holds it (a tile made anew comes
// in the next turns of the event loop); otherwise the picture is
// decoded on the background pool, those in view before those around it, and fades in when it
// comes. A cover far from the view is never decoded. Without a scroll area, the grid's own
// rectangle counts as the view.
//
// The grid is one Tab stop: the arrow keys move between the cells (Left and Right one cell, Up
// and Down one row), Home and End go to the first and last, each bringing its cell into view,
// and Enter, Return or Space tap the current tile's name. A ring marks the current tile while
// the keyboard is in use.
class ArtistTileGrid : public QWidget, public components::AccessibleItemSource {
  Q_OBJECT

 public:
  // A grid of every artist of the domain, in the order of its artist list.
  explicit ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain,
                          QWidget* parent = nullptr);
  // A grid of `artists` only, in that order.
  ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain, std::vector<std::string> artists,
                 QWidget* parent = nullptr);

  // The artist names the cells stand for, in cell order.
  const std::vector<std::string>& Artists() const { return m_artists; }
  // Shows `artists` in that order instead: the tiles near the view are given to the new cells,
  // nothing is built again. The keyboard stays on the same artist while it is still shown.
  void SetArtists(std::vector<std::string> artists);

  // The tile that shows the cell at `position`, or null while the cell is far from the view.
  ArtistTile* TileAt(int position) const { return m_tiles.WidgetFor(position); }
  // How many tile widgets the grid holds, whether they show a cell or wait to be reused.
  int TileCount() const { return m_tiles.WidgetCount(); }
  // Whether tiles are still to be made for cells near the view (a slice is queued).
  bool MakingTiles() const { return m_makeTiles.Pending(); }
  // Whether every cell the view shows has its tile with its picture.
  bool ViewFilled() const;
  // The cell's rectangle in the grid.
  QRect CellRect(int position) const;
  // The cell the keyboard is on: -1 until the grid first takes the focus.
  int CurrentPosition() const { return m_current; }
  // Makes `position` the current cell and brings it into view, as the arrow keys do.
  void SetCurrentPosition(int position);
  // Opens the artist at `position`, as a tap on its name does.
  void OpenAt(int position);

  // Every artist, to assistive technology.
  int AccessibleItemCount() const override;
  QString AccessibleItemName(int item) const override;
  QRect AccessibleItemRect(int item) override;
  int AccessibleCurrentItem() const override { return m_current; }
  void FocusAccessibleItem(int item) override;
  void PressAccessibleItem(int item) override;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // The menu key opens the current tile's menu, as a right click on its name does.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A scroll area brings a newly focused child into view by its cursor rectangle, by default the
  // widget's whole middle line: for a grid taller than the view that lands mid-list. The grid
  // names the cell that takes the keys instead (the top left before the first key).
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // Scrolling moves the grid inside its scroll area, and a taller view shows more of it: each of
  // these may bring other cells near the view.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct PictureRequests;

  layout::GridCells cells() const;
  ArtistTile* newTile();
  // Makes `tile` show the cell at `position`: its name, and its picture if the domain holds it.
  void bind(int position, ArtistTile* tile);
  // A decoded thumbnail for the artist at `position` (UI thread); a null one gives the monogram.
  void showPicture(int position, const std::string& artist, const QImage& thumbnail);
  // The picture a tile shows for `thumbnail`: the thumbnail, or the artist's monogram for a null one.
  QImage pictureFor(int position, const QImage& thumbnail);
  // Starts the tile's fade, or shows its end at once where nobody sees it.
  static void reveal(ArtistTile* tile);
  // The part of the grid its scroll area shows, in the grid's coordinates; the grid's own
  // rectangle without one.
  QRect shownRect() const;
  QWidget* scrollViewport() const;
  void watchViewport();
  // Gives tiles to the cells near the view and takes them from the others, making at most
  // `mostMade` new ones, then asks for the pictures the tiles still lack. Tiles still missing
  // are made in later turns, a slice at a time (m_makeTiles).
  void followView(int mostMade = 0);
  // The first and last cell the view shows, and those it shows or nearly shows.
  std::pair<int, int> cellsShown(int margin) const;
  void askForPictures(std::pair<int, int> inView);
  // Tells the scroll area (or the layout) holding the grid that its height has changed.
  void heightChanged();
  void showCurrentRing();

  std::weak_ptr<collection::AlbumCollectionDomain> m_domain;
  std::vector<std::string> m_artists;
  components::RowRecycler<ArtistTile> m_tiles;
  std::shared_ptr<PictureRequests> m_pictureRequests;
  QPointer<QWidget> m_watchedViewport;
  core::LaterOnce m_makeTiles;
  int m_current = -1;
  components::KeyboardFocus m_keyboardFocus;
};

}  // namespace mirolt::views
