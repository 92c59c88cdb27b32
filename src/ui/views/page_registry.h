#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace mirolt::views {

// Values that belong to a page for as long as the page lives, looked up by the window the page
// sits in. Pages are built and dropped on the UI thread only, so the registry needs no lock.
template <typename T>
class PageRegistry {
 public:
  void Add(QWidget* page, T value) { m_entries.push_back({page, std::move(value)}); }

  // The values of the live pages inside `window`, in the order they were added; forgets those
  // of deleted pages.
  std::vector<T> In(const QWidget* window) {
    std::erase_if(m_entries, [](const Entry& entry) { return entry.page.isNull(); });
    std::vector<T> values;
    for (const Entry& entry : m_entries) {
      if (entry.page->window() == window) values.push_back(entry.value);
    }
    return values;
  }

 private:
  struct Entry {
    QPointer<QWidget> page;
    T value;
  };
  std::vector<Entry> m_entries;
};

}  // namespace mirolt::views
