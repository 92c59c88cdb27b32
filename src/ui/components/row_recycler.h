#pragma once

#include <QRect>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace mirolt::components {

// The widgets of a list that shows only the rows in view: each widget shows one row or is free,
// a widget whose row leaves the range is freed, and a row that enters it takes a free widget,
// a new one being made only when none is free. A list that scrolls thus holds as many widgets
// as fit in its view, however many rows it has. The list decides the range and the rectangles;
// this keeps which widget shows which row.
template <typename Row>
class RowRecycler {
 public:
  using Create = std::function<Row*()>;
  using Bind = std::function<void(int index, Row* widget)>;

  // create: a new, empty widget, parented by the caller; bind: fills a widget for a row, called
  // whenever the widget starts showing that row.
  RowRecycler(Create create, Bind bind) : m_create(std::move(create)), m_bind(std::move(bind)) {}

  // Frees the widgets of the rows outside first…last; with first > last, every widget.
  void Keep(int first, int last) {
    for (Slot& slot : m_slots) {
      if (slot.index < first || slot.index > last) slot.index = -1;
    }
  }

  // Gives every row of first…last that has no widget a free one and binds it, making at most
  // `mostMade` new widgets; whether every row of the range has its widget.
  bool Fill(int first, int last, int mostMade = std::numeric_limits<int>::max()) {
    auto free = m_slots.begin();
    for (int index = first; index <= last; ++index) {
      if (WidgetFor(index) != nullptr) continue;
      free = std::find_if(free, m_slots.end(), [](const Slot& s) { return s.index < 0; });
      if (free == m_slots.end()) {
        if (mostMade-- <= 0) return false;
        m_slots.push_back({m_create(), -1});
        free = m_slots.end() - 1;
      }
      free->index = index;
      m_bind(index, free->widget);
      ++free;
    }
    return true;
  }

  // Puts every widget that shows a row at rectFor(row) and shows it; hides the free ones.
  void Place(const std::function<QRect(int index)>& rectFor) const {
    for (const Slot& slot : m_slots) {
      if (slot.index < 0) {
        slot.widget->hide();
        continue;
      }
      const QRect place = rectFor(slot.index);
      if (slot.widget->geometry() != place) slot.widget->setGeometry(place);
      slot.widget->show();
    }
  }

  // The widget showing row `index`, or null.
  Row* WidgetFor(int index) const {
    if (index < 0) return nullptr;
    for (const Slot& slot : m_slots) {
      if (slot.index == index) return slot.widget;
    }
    return nullptr;
  }

  // The row whose widget is or holds `widget`; -1 for none, and for a free widget.
  int RowOf(const QWidget* widget) const {
    for (const Slot& slot : m_slots) {
      if (slot.index >= 0 && slot.widget->isAncestorOf(widget)) return slot.index;
    }
    return -1;
  }

  // Whether `widget` lies inside a free widget.
  bool IsInFreeWidget(const QWidget* widget) const {
    return std::any_of(m_slots.begin(), m_slots.end(), [widget](const Slot& slot) {
      return slot.index < 0 && slot.widget->isAncestorOf(widget);
    });
  }

  // Calls fn(index, widget) for every widget that shows a row, and for the free ones with -1.
  void ForEach(const std::function<void(int index, Row* widget)>& fn) const {
    for (const Slot& slot : m_slots) fn(slot.index, slot.widget);
  }

  int WidgetCount() const { return static_cast<int>(m_slots.size()); }

 private:
  struct Slot {
    Row* widget;
    int index;  // the row shown, or -1 when free
  };

  Create m_create;
  Bind m_bind;
  std::vector<Slot> m_slots;
};

}  // namespace mirolt::components
