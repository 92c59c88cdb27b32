/*
 * Lays out the browse bar over a scrolling grid of artist tiles and floats a panel of search
 * results above the grid. Browse choices arrive through a listener and go to showChoices, which
 * updates the bar, the grid and a search in progress. Typed text goes to search, which needs an
 * index that may not be ready yet, applies the current filter and places the panel. m_returnFocus
 * carries the earlier focus from FocusSearch to endSearch, which also runs before a result is
 * opened.
 */
#include "ui/views/collection_browser.h"

#include "ui/components/transparent_scroll.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/views/browse_bar.h"
#include "ui/views/search_field.h"
#include "ui/views/search_results.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace mirolt::views {
namespace {

// Width the panel takes when the search field is narrower; a wider field widens the panel past it,
// and the room up to the page's right edge limits both.
constexpr int kResultsMaxWidth = 560;

std::vector<api::AlbumPtr> allAlbums(const std::vector<collection::ArtistShelf>& shelves) {
  std::vector<api::AlbumPtr> albums;
  for (const collection::ArtistShelf& shelf : shelves) albums.insert(albums.end(), shelf.Albums.begin(), shelf.Albums.end());
  return albums;
}

// A key that types text rather than moving or commanding.
bool typesText(const QKeyEvent& event) {
  // Shift is not in this mask, so capital letters count as typing.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event.text();
  return !text.isEmpty() && text[0].isPrint() && !text[0].isSpace();
}

}  // namespace

CollectionBrowser::CollectionBrowser(const WindowSignature& s, QWidget* parent)
    : QWidget(parent), m_signature(s),
      m_bar(new BrowseBar(s.GlasPaneConfig, s.Browse, collection::SourcesOf(allAlbums(*s.Domain->Shelves())))),
      m_grid(new ArtistTileGrid(s.Domain, std::vector<std::string>())),
      m_scroll(components::NewTransparentScroll(m_grid, Qt::ScrollBarAlwaysOff)),
      m_results(new SearchResultsPanel(s.GlasPaneConfig, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_bar);
  column->addWidget(m_scroll, 1);
  // The panel is a child of the page but in no layout, so it can lie over the grid; placeResults
  // sets its geometry by hand.
  m_results->hide();

  SearchField* field = m_bar->Search();
  field->OnTextChanged = [this](const QString& text) { search(text); };
  field->OnKey = [this](int key) { return searchKey(key); };
  m_results->OnOpenArtist = [this](const std::string& artist) { openArtist(artist); };
  m_results->OnOpenAlbum = [this](const api::AlbumPtr& album) { openAlbum(album); };

  // The listeners hold a guarded pointer, so a call that comes after the page is gone does
  // nothing.
  const QPointer<CollectionBrowser> self(this);
  m_choicesSubscription = s.Browse->AddListener([self](const collection::BrowseChoices& choices) {
    if (self) self->showChoices(choices);
  });
  m_searchRequests = s.Browse->AddSearchRequestListener([self] {
    // A hidden page ignores the request, so it does not pull the focus to a field nobody sees.
    if (self && self->isVisible()) self->FocusSearch();
  });
  // The grid was made with an empty list; this call fills it with the current choices without
  // waiting for a change.
  showChoices(s.Browse->Get());
  // Ready before the first key, as a rule.
  (void)s.Browse->IndexOf(*s.Domain);
}

void CollectionBrowser::showChoices(const collection::BrowseChoices& choices) {
  const std::shared_ptr<const collection::ArtistBrowse> shown = m_signature.Browse->Shown(*m_signature.Domain);
  m_bar->Show(choices, *shown);
  // A new order or filter starts at the top of the grid.
  m_scroll->verticalScrollBar()->setValue(0);
  m_grid->SetArtists(shown->Artists);
  // The filter decides which albums a search finds, so results on show are looked up again.
  if (!m_bar->Search()->Text().isEmpty()) search(m_bar->Search()->Text());
}

void CollectionBrowser::FocusSearch(const QString& typed) {
  QWidget* focused = QApplication::focusWidget();
  // With the focus already in the field, the place remembered earlier is kept; otherwise Escape
  // would lead back to the field itself.
  if (focused != m_bar->Search()->Entry()) m_returnFocus = focused;
  m_bar->Search()->FocusAndType(typed);
}

void CollectionBrowser::search(const QString& text) {
  if (text.trimmed().isEmpty()) {
    m_results->hide();
    return;
  }
  // The index is made in the background; a search typed before it is there runs once it is.
  const auto index = m_signature.Browse->IndexOf(*m_signature.Domain, [self = QPointer(this)] {
    // The field is read again here because its text may have changed while the index was being
    // made.
    if (self) self->search(self->m_bar->Search()->Text());
  });
  if (!index) return;
  const collection::AlbumFilter filter = m_signature.Browse->Get().Filter;
  m_results->SetResults(text,
                        index->Find(text.toStdString(),
                                    [&filter](const api::Album& album) { return filter.Passes(album); }),
                        height() - resultsTop());
  placeResults();
  m_results->show();
  m_results->raise();
}

bool CollectionBrowser::searchKey(int key) {
  switch (key) {
    case Qt::Key_Up: m_results->Move(-1); return true;
    case Qt::Key_Down: m_results->Move(1); return true;
    case Qt::Key_Return:
    // Enter counts as handled only while the panel is visible and OpenCurrent reports success.
    case Qt::Key_Enter: return m_results->isVisible() && m_results->OpenCurrent();
    case Qt::Key_Escape: endSearch(); return true;
    default: return false;
  }
}

void CollectionBrowser::endSearch() {
  m_bar->Search()->Clear();
  // The remembered widget may have been deleted since, or there was none; the grid takes the focus
  // then.
  QWidget* back = m_returnFocus ? m_returnFocus.data() : m_grid;
  m_returnFocus = nullptr;
  if (back) back->setFocus(Qt::OtherFocusReason);
}

// QRect::bottom() is the last row inside the bar, so a bar covering rows 0 to 47 gives 48.
int CollectionBrowser::resultsTop() const { return m_bar->geometry().bottom() + 1; }

void CollectionBrowser::placeResults() {
  const QRect field(m_bar->Search()->mapTo(this, QPoint(0, 0)), m_bar->Search()->size());
  // With the field at x 20 and 300 wide, a page 800 wide gives min(560, 780) = 560, and a page 500
  // wide gives min(560, 480) = 480.
  const int width = std::min(std::max(field.width(), kResultsMaxWidth), this->width() - field.x());
  const int top = resultsTop();
  const int height = std::min(m_results->sizeHint().height(), this->height() - top);
  // A page shorter than the bar would make the height negative, hence the floor of zero.
  m_results->setGeometry(field.x(), top, width, std::max(0, height));
}

void CollectionBrowser::openArtist(const std::string& artist) {
  endSearch();
  m_signature.Domain->SetSelectedArtist(artist);
}

void CollectionBrowser::openAlbum(const api::AlbumPtr& album) {
  endSearch();
  m_signature.Domain->SetSelectedArtist(album->Artist);
  m_signature.Domain->SetSelectedAlbumID(album->ID);
}

void CollectionBrowser::keyPressEvent(QKeyEvent* event) {
  // Keys the grid leaves alone reach the page: a typed letter starts a search with it.
  if (typesText(*event) && m_grid && m_grid->hasFocus()) {
    FocusSearch(event->text());
    m_returnFocus = m_grid;
    return;
  }
  QWidget::keyPressEvent(event);
}

void CollectionBrowser::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // As many results as the new height holds.
  if (m_results->isVisible()) search(m_bar->Search()->Text());
}

}  // namespace mirolt::views
