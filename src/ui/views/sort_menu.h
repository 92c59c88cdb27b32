#pragma once

#include "album_collection/browse_model.h"
#include "album_collection/browse_order.h"
#include "ui/glass_pane/config.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

class QMenu;
class QWidget;

namespace mirolt::components {
class AeroButton;
}

namespace mirolt::views {

// Object name of the menu a sort button opens.
inline constexpr char kSortMenuObjectName[] = "SortMenu";

// The text of a sort button: "Sort: " and the order's label.
QString SortButtonText(const QString& orderLabel);

// A sort control: a button that names the current order ("Sort: Name") and opens a menu of
// every order, the current one checked; choosing one calls `choose` with its index in `labels`.
// The button is as wide as its longest text, so it keeps its width whatever the order.
// `current` is asked each time the menu opens.
components::AeroButton* NewSortButton(glass::GlassPaneConfigPtr gpc, const QStringList& labels,
                                      std::function<int()> current, std::function<void(int)> choose);

// The labels of `orders`, in their order, and where `order` stands among them.
template <typename Order, size_t N>
QStringList OrderLabels(const Order (&orders)[N]) {
  QStringList labels;
  for (Order order : orders) labels << QString::fromStdString(collection::OrderLabel(order));
  return labels;
}
template <typename Order, size_t N>
int OrderIndex(const Order (&orders)[N], Order order) {
  return static_cast<int>(std::find(std::begin(orders), std::end(orders), order) - std::begin(orders));
}

// A sort button for one of the browse model's orders: `field` says which (BrowseChoices::Artists
// or ::Albums) and `orders` lists them in the menu's order.
template <typename Order, size_t N>
components::AeroButton* NewBrowseSortButton(glass::GlassPaneConfigPtr gpc,
                                            const std::weak_ptr<collection::BrowseModel>& browse,
                                            const Order (&orders)[N], Order collection::BrowseChoices::*field) {
  return NewSortButton(
      std::move(gpc), OrderLabels(orders),
      [browse, &orders, field] {
        auto model = browse.lock();
        return model ? OrderIndex(orders, model->Get().*field) : -1;
      },
      [browse, &orders, field](int index) {
        auto model = browse.lock();
        if (!model) return;
        collection::BrowseChoices next = model->Get();
        next.*field = orders[index];
        model->Set(next);
      });
}

// The menu the sort button opened and that is still open; null when none is.
QMenu* OpenSortMenu(const QWidget* button);

}  // namespace mirolt::views
