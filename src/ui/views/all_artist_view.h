#pragma once

#include "album_collection/collection_state.h"
#include "core/later_once.h"
#include "ui/views/window_signature.h"
#include "ui/components/text.h"

#include <QWidget>

namespace mirolt::components {
class Card;
}

namespace mirolt::views {

// The first page of the window: one glass card, "All Artists", whose body follows the
// collection's state: a loading line while a collection loads, the import choices when nothing
// or an unreadable file is loaded, the collection-key form once the user chose to connect to
// the service, and the grid of artist tiles once a collection is loaded.
//
// The page listens to the domain's state for as long as the domain lives; a page that has
// been deleted ignores what it hears. Every announcement builds a new body for the state the
// domain is in by then; announcements in quick succession build it once, and a page that is
// hidden after having been shown builds it when it is shown again.
class AllArtistsPage : public QWidget {
  Q_OBJECT

 public:
  explicit AllArtistsPage(const WindowSignature& s, QWidget* parent = nullptr);

  components::Card* PageCard() const { return m_card; }
  // The body currently shown in the card.
  QWidget* Body() const;

 private:
  void showEvent(QShowEvent* event) override;

  // Builds the body now, or marks it to be built when the page is shown again.
  void rebuildWhenShown();
  // Builds the body for the state the domain is in now.
  void rebuild();
  QWidget* albumWrapper(collection::CollectionState state);
  QWidget* importOptions();

  WindowSignature m_signature;
  components::Card* m_card;
  components::StopFunc m_stopLoading;
  core::Subscription m_stateSubscription;
  // One queued hand-over that builds the body, however many announcements ask for it.
  core::LaterOnce m_rebuild{[this] { rebuildWhenShown(); }};
  bool m_shown = false;      // has been on screen at least once
  bool m_bodyStale = false;  // the state changed while the page was hidden
};

// The page the sidebar shows under "All Artists"; built again on every sidebar build.
QWidget* AllArtistsView(const WindowSignature& s);

}  // namespace mirolt::views
