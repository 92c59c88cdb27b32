#include "ui/layout/fixed_size.h"

#include "ui/layout/item_layout.h"

namespace mirolt::layout {
namespace {

// A container without a layout: its children stay where they were put.
class FixedSizeContainer : public QWidget {
 public:
  using QWidget::QWidget;

  QSize minimumSizeHint() const override {
    QSize size(1, 1);
    for (const QObject* child : children()) {
      if (const auto* widget = qobject_cast<const QWidget*>(child)) {
        size = size.expandedTo(MinSizeOf(widget));
      }
    }
    return size;
  }
  QSize sizeHint() const override { return minimumSizeHint(); }
};

}  // namespace

QWidget* FixedSize(QWidget* o, QWidget* parent) {
  const QSize min = MinSizeOf(o);
  const bool hiddenOnPurpose = o->testAttribute(Qt::WA_WState_ExplicitShowHide) && o->isHidden();
  auto* container = new FixedSizeContainer(parent);
  // setParent() hides a widget; give it back the visibility it had.
  o->setParent(container);
  o->resize(min);
  o->move(0, 0);
  o->setVisible(!hiddenOnPurpose);
  container->resize(min);
  return container;
}

}  // namespace mirolt::layout
