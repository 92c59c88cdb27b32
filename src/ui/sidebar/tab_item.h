#pragma once

#include "ui/theme/theme.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace mirolt::sidebar {

// One entry of the sidebar, as a plain value. `Label` is what the item shows and the key that
// VerticalTabsController::SetSelected looks for; `Content` is the page shown while the item is
// selected. `SetArtist`, when present, runs before the item selects itself on a tap.
struct TabItem {
  QString Label;
  theme::Resource Icon;  // null: no icon
  QWidget* Content = nullptr;
  bool IsHeader = false;
  std::function<void()> SetArtist;
};

// A group of entries under a header. Only the header's label is shown. Pinned sections sit in
// the fixed bottom strip; the others put their header in the top strip and their items in the
// scrolling middle.
struct TabSection {
  TabItem Header;
  std::vector<TabItem> Items;
  bool Pinned = false;
};

TabItem NewHeaderItem(const QString& label);
TabItem NewItem(const QString& label, theme::Resource icon, QWidget* content);
TabItem NewArtistItem(const QString& label, theme::Resource icon, QWidget* content,
                      std::function<void()> setArtist);
TabSection NewTabSection(TabItem header, std::vector<TabItem> items);
TabSection NewPinnedTabSection(TabItem header, std::vector<TabItem> items);

}  // namespace mirolt::sidebar
