#include "ui/views/settings_carry.h"

#include "ui/views/page_registry.h"

#include <QTimer>

namespace mirolt::views {
namespace {

PageRegistry<std::function<void(SettingsCarry&)>>& keepers() {
  static PageRegistry<std::function<void(SettingsCarry&)>> registry;
  return registry;
}

}  // namespace

void TrackCarry(QWidget* page, std::function<void(SettingsCarry&)> keep) { keepers().Add(page, std::move(keep)); }

SettingsCarry CarryFrom(const QWidget* window) {
  SettingsCarry carry;
  for (const auto& keep : keepers().In(window)) keep(carry);
  return carry;
}

void FocusWhenShown(QWidget* control) {
  // Pages are built as they are shown, before they are visible: a hidden control takes no focus.
  QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
}

}  // namespace mirolt::views
