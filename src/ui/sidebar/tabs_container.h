#pragma once

#include "ui/views/window_signature.h"
#include "ui/sidebar/tab_item.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace mirolt::sidebar {

// How the tabs container makes its pages. The all-artists, settings and about pages are made
// anew on every rebuild of the sidebar; the artist page once, with the action of its back button.
struct PageBuilders {
  std::function<QWidget*(const WindowSignature& s)> AllArtists;
  std::function<QWidget*(const WindowSignature& s)> Settings;
  std::function<QWidget*(const WindowSignature& s)> About;
  std::function<QWidget*(const WindowSignature& s, std::function<void()> onBack)> AlbumsByArtist;
  // Built when first opened; without it the sidebar has no statistics item.
  std::function<QWidget*(const WindowSignature& s)> Statistics;
};

// The page tree the window places. Besides showing the newest sidebar, it tells which page is
// shown and opens a page by its label, as the window does with the page remembered from the last run.
class TabsContainer : public QWidget {
 public:
  struct State;
  explicit TabsContainer(std::shared_ptr<State> state);

  // The label of the item whose page is shown ("All Artists", an artist's name, "Settings",
  // "About"); empty before the first sidebar.
  QString CurrentPage() const;

  // Opens the page labelled `label`; an artist's page announces the artist, as a tap on it does.
  // A page asked for before the first sidebar, or an artist the collection does not list yet, is
  // opened once the sidebar lists it, unless another page has been opened by then; an unknown
  // label changes nothing.
  void OpenPage(const QString& label);

 private:
  std::shared_ptr<State> m_state;
};

// Turns the signature into the window's page tree: a sidebar with the section "Your Collection"
// ("All Artists", "Statistics", then one item per artist of the domain's artist list, each opening the one
// shared artist page) and the pinned section "Application" ("Settings", "About"). The sidebar is
// rebuilt whenever the artist list changes, and follows every artist the domain announces.
// Returns the container the window places; it always shows the newest sidebar.
TabsContainer* NewTabsContainer(const WindowSignature& s, PageBuilders pages);

}  // namespace mirolt::sidebar
