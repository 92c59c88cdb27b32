/*
 * Builds a button that names the current order and opens a menu of exclusive, checkable choices
 * just below itself. The open menu is not stored anywhere: it is a child of the button, found
 * again by its object name, and a tap opens a new one when that search finds none visible. The
 * current index is asked for at each opening, and a choice goes back to the caller as an index
 * into the same labels.
 */
#include "ui/views/sort_menu.h"

#include "ui/components/aero_button.h"
#include "ui/theme/icons.h"
#include "ui/theme/theme.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace mirolt::views {
namespace {

void openMenu(components::AeroButton* button, const QStringList& labels, int current,
              const std::function<void(int)>& choose) {
  auto* menu = new QMenu(button);
  menu->setObjectName(QString::fromLatin1(kSortMenuObjectName));
  // popup() returns at once, so the menu has to outlive this function; it deletes itself when
  // closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (int i = 0; i < labels.size(); ++i) {
    QAction* action = menu->addAction(labels[i]);
    action->setCheckable(true);
    action->setChecked(i == current);
    group->addAction(action);
    QObject::connect(action, &QAction::triggered, menu, [choose, i] {
      if (choose) choose(i);
    });
  }
  if (current >= 0 && current < labels.size()) menu->setActiveAction(menu->actions().at(current));
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

}  // namespace

QString SortButtonText(const QString& orderLabel) { return QStringLiteral("Sort: ") + orderLabel; }

components::AeroButton* NewSortButton(glass::GlassPaneConfigPtr gpc, const QStringList& labels,
                                      std::function<int()> current, std::function<void(int)> choose) {
  auto* button = components::NewAeroButtonWithIcon(QString(), theme::ThemeIcon(nullptr, theme::IconNameList),
                                                   std::move(gpc), nullptr);
  // Every label is tried on the button itself to measure it; the text for the current order
  // replaces the last one tried.
  int widest = 0;
  for (const QString& label : labels) {
    button->SetText(SortButtonText(label));
    widest = std::max(widest, button->minimumSizeHint().width());
  }
  button->setMinimumWidth(widest);
  const int shown = current ? current() : -1;
  button->SetText(shown >= 0 && shown < labels.size() ? SortButtonText(labels[shown]) : QString());
  const QPointer<components::AeroButton> guarded(button);
  button->OnTapped = [guarded, labels, current = std::move(current), choose = std::move(choose)] {
    if (guarded && !OpenSortMenu(guarded)) openMenu(guarded, labels, current ? current() : -1, choose);
  };
  return button;
}

QMenu* OpenSortMenu(const QWidget* button) {
  for (QMenu* menu : button->findChildren<QMenu*>(QString::fromLatin1(kSortMenuObjectName))) {
    // A closed menu can stay a child until its deferred deletion runs, so the name alone does not
    // prove it is open.
    if (menu->isVisible()) return menu;
  }
  return nullptr;
}

}  // namespace mirolt::views
