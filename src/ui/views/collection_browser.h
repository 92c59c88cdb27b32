#pragma once

#include "album_collection/browse_model.h"
#include "ui/views/window_signature.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QScrollArea;

namespace mirolt::views {

class ArtistTileGrid;
class BrowseBar;
class SearchResultsPanel;

// The all-artists page's body once a collection is loaded: the browse bar (search, order,
// filter, counts) over the grid of the artists the filter leaves, in the chosen order. A change
// of the browse choices gives the grid its new list of artists, from the top.
//
// Searching: typing in the field lists matching artists and albums in a panel over the grid;
// Up and Down move through them, Enter opens one, Escape clears the search and gives the focus
// back to where it came from. Typing a letter while the grid has the focus starts a search with
// it, and a search request (Control+F, "/") focuses the field.
class CollectionBrowser : public QWidget {
  Q_OBJECT

 public:
  explicit CollectionBrowser(const WindowSignature& s, QWidget* parent = nullptr);

  BrowseBar* Bar() const { return m_bar; }
  ArtistTileGrid* Grid() const { return m_grid; }
  SearchResultsPanel* Results() const { return m_results; }

  // Focuses the search field, remembering where the focus was so that Escape can return it.
  void FocusSearch(const QString& typed = {});

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showChoices(const collection::BrowseChoices& choices);
  void search(const QString& text);
  bool searchKey(int key);
  void endSearch();
  int resultsTop() const;
  void placeResults();
  void openArtist(const std::string& artist);
  void openAlbum(const api::AlbumPtr& album);

  WindowSignature m_signature;
  BrowseBar* m_bar;
  ArtistTileGrid* m_grid;
  QScrollArea* m_scroll;
  SearchResultsPanel* m_results;
  QPointer<QWidget> m_returnFocus;
  core::Subscription m_choicesSubscription;
  core::Subscription m_searchRequests;
};

}  // namespace mirolt::views
