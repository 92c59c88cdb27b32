#pragma once

#include "album_collection/album_collection_domain.h"
#include "ui/components/keyboard_focus.h"
#include "ui/views/artist_tile.h"

#include <QImage>
#include <QLayoutItem>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace mirolt::views {

// Width and height of every cell of the grid, in units.
inline constexpr int albumArtSize = 128;
// The most lines an artist's name takes across its tile.
inline constexpr int kTileNameLines = 2;
// The UI thread places arriving tiles in slices of at most this many tiles and this long, the
// event loop running between slices, so that a grid of hundreds of artists never holds up the
// window while its art comes in. The count bounds a slice on any machine; the time keeps slices
// short where building a tile is slow.
inline constexpr int kTilesPerSlice = 24;
inline constexpr std::chrono::milliseconds kTilePlacementSlice{8};
// Tiles hold their pictures only near what the scroll area shows, so that the grid's memory
// follows the view rather than the number of artists: a tile within this many view heights of
// the view gets its picture (asked for again if it had let it go), and one past the farther
// reach lets it go. The gap between the two keeps a tile at the edge from going back and forth.
inline constexpr int kPictureReachViews = 1;
inline constexpr int kPictureKeepViews = 2;

// The body of the all-artists page once a collection is loaded: one square cell per artist, in
// the order of the domain's artist list read when the grid is built. Every cell starts empty
// and transparent; a background task decodes one cover per artist (the first of the artist's
// albums whose cover decodes), and each cell receives its tile (cover art with the artist's name
// across the middle, or the artist's initials where no cover decodes) as soon as the picture is
// ready, fading it in. Every tile opens its artist. The grid does not follow later changes of
// the artist list.
//
// The grid is one Tab stop: the arrow keys move between the tiles that have arrived (Left and
// Right one cell, Up and Down one row), Home and End go to the first and last tile, and Enter,
// Return or Space tap the current tile's name. A ring marks the current tile while the keyboard
// is in use.
//
// Inside a scroll area, a tile far from the view keeps its name but lets its picture go; as it
// nears the view again the picture comes back from the domain's thumbnails (decoded again in the
// background when they no longer hold it) and fades in as on arrival.
//
// The constructor builds the cells and registers the grid's thumbnail listener with the
// domain; albumArtWrapper also starts the decoding pass.
class ArtistTileGrid : public QWidget {
  Q_OBJECT

 public:
  explicit ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain,
                          QWidget* parent = nullptr);
  // A grid of `artists` only, in that order.
  ArtistTileGrid(std::shared_ptr<collection::AlbumCollectionDomain> domain, std::vector<std::string> artists,
                 QWidget* parent = nullptr);

  // The artist names the cells stand for, in cell order.
  const std::vector<std::string>& Artists() const { return m_artists; }
  // The tile shown in the cell at `position`, or null while it still holds its placeholder.
  ArtistTile* TileAt(int position) const;
  // Puts a tile for `artist` into that artist's cell, replacing whatever was there, and starts
  // its fade (a cell out of view gets its tile at the final translucency). A null thumbnail
  // gives the artist's monogram. Names the grid was not built with are ignored. UI thread.
  void PlaceTile(const std::string& artist, const QImage& thumbnail);
  // The cell the keyboard is on: -1 until the grid first takes the focus with a tile in it.
  int CurrentPosition() const { return m_current; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // The menu key opens the current tile's menu, as a right click on its name does.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A scroll area brings a newly focused child into view by its cursor rectangle, by default the
  // widget's whole middle line: for a grid taller than the view that lands mid-list. The grid
  // names the tile that takes the keys instead (the top left before any tile came).
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // Scrolling moves the grid inside its scroll area, and a taller view shows more of it: each of
  // these may bring tiles near the view.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Arrivals;
  struct PictureRequests;

  void placeTile(int position, const std::string& artist, const QImage& thumbnail);
  // The picture a tile shows for `thumbnail`: the thumbnail, or the artist's monogram for a null one.
  QImage pictureFor(int position, const QImage& thumbnail);
  // Starts the tile's fade, or shows its end at once where nobody sees it.
  static void reveal(ArtistTile* tile);
  // The part of the grid its scroll area shows, in the grid's coordinates; empty without one.
  QRect shownRect() const;
  QWidget* scrollViewport() const;
  void watchViewport();
  // Lets the pictures of tiles far from the view go, and gets those of tiles near it back.
  void followView();
  // A picture asked for again has come (UI thread).
  void restorePicture(int position, const QImage& thumbnail);
  // The first cell holding a tile from `start` on in steps of `step`, or -1.
  int placedFrom(int start, int step) const;
  void setCurrent(int position);
  void showCurrentRing();

  std::weak_ptr<collection::AlbumCollectionDomain> m_domain;
  std::vector<std::string> m_artists;
  std::vector<QLayoutItem*> m_cells;  // owned by the grid's layout
  std::shared_ptr<Arrivals> m_arrivals;
  std::shared_ptr<PictureRequests> m_pictureRequests;
  QPointer<QWidget> m_watchedViewport;
  core::Subscription m_thumbnails;
  int m_current = -1;
  components::KeyboardFocus m_keyboardFocus;
};

// Builds the grid, registers its thumbnail listener with the domain and starts a background
// task that decodes the art. Returned at once, before any art is decoded.
ArtistTileGrid* albumArtWrapper(std::shared_ptr<collection::AlbumCollectionDomain> d);
// The same for `artists` only, in that order.
ArtistTileGrid* albumArtWrapper(std::shared_ptr<collection::AlbumCollectionDomain> d,
                                std::vector<std::string> artists);

}  // namespace mirolt::views
