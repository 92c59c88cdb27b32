// What an item of the sidebar offers beyond its tap: an artist's name copies from its menu (a
// right click or the menu key), and a name cut short by the item shows whole in its tooltip.
#include "ui/sidebar/sidebar_item.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>

#include <gtest/gtest.h>

namespace mirolt::sidebar {
namespace {

TEST(SidebarItem, AnArtistsNameCopiesFromItsMenuAndShowsWholeWhenCutShort) {
  struct Case {
    const char* name;
    QString label;
    bool artist;
    bool cut;
  };
  const Case cases[] = {
      {"an artist", QStringLiteral("Abba"), true, false},
      {"a fixed page has no menu", QStringLiteral("Settings"), false, false},
      {"a word longer than the item", QStringLiteral("Supercalifragilisticexpialidociousandmanymorelettersstill"), true,
       true},
  };
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->clear();
    SidebarItem item(c.label, c.artist ? std::function<void()>([] {}) : nullptr, nullptr, [] {});
    item.resize(SidebarItem::kMinWidth, item.minimumSizeHint().height());
    item.show();
    QApplication::processEvents();

    const QPoint middle = item.rect().center();
    QHelpEvent tip(QEvent::ToolTip, middle, item.mapToGlobal(middle));
    QApplication::sendEvent(&item, &tip);
    EXPECT_EQ(item.toolTip(), c.cut ? c.label : QString()) << c.name;

    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, middle, item.mapToGlobal(middle));
    QApplication::sendEvent(&item, &menuKey);
    const QList<QMenu*> menus = item.findChildren<QMenu*>();
    ASSERT_EQ(menus.size(), c.artist ? 1 : 0) << c.name;
    if (!c.artist) continue;
    ASSERT_EQ(menus[0]->actions().size(), 1);
    EXPECT_EQ(menus[0]->actions()[0]->text(), QStringLiteral("Copy"));
    menus[0]->actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.label) << c.name;
    delete menus[0];
  }
}

}  // namespace
}  // namespace mirolt::sidebar
