/*
 * Builds the values that describe sidebar entries and sections. Page pointers are stored as given:
 * nothing here parents or deletes them.
 */
#include "ui/sidebar/tab_item.h"

#include <utility>

namespace mirolt::sidebar {

// Icon, Content and SetArtist stay empty: a header opens no page.
TabItem NewHeaderItem(const QString& label) {
  TabItem item;
  item.Label = label;
  item.IsHeader = true;
  return item;
}

TabItem NewItem(const QString& label, theme::Resource icon, QWidget* content) {
  TabItem item;
  item.Label = label;
  item.Icon = std::move(icon);
  item.Content = content;
  return item;
}

TabItem NewArtistItem(const QString& label, theme::Resource icon, QWidget* content,
                      std::function<void()> setArtist) {
  TabItem item = NewItem(label, std::move(icon), content);
  item.SetArtist = std::move(setArtist);
  return item;
}

TabSection NewTabSection(TabItem header, std::vector<TabItem> items) {
  // The values follow the member order of TabSection; the last is Pinned.
  return TabSection{std::move(header), std::move(items), false};
}

TabSection NewPinnedTabSection(TabItem header, std::vector<TabItem> items) {
  return TabSection{std::move(header), std::move(items), true};
}

}  // namespace mirolt::sidebar
