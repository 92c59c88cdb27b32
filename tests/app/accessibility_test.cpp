// What assistive technology finds in the viewer's own window, page by page: every control that
// takes the keyboard has a name and a role a person acts on, and what the pages show (artists,
// tracks, DR figures) is there by name.
#include "app/browse_window.h"

#include "ui/components/accessibility.h"
#include "ui/components/toast.h"
#include "ui/views/artist_tile_grid.h"
#include "ui/views/collection_browser.h"
#include "ui/views/search_results.h"

#include <QAccessible>
#include <QWidget>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace mirolt::app {
namespace {

struct Node {
  QString name;
  QAccessible::Role role;
  bool focusable;  // takes focus in any way: a click on selectable text, or Tab
  bool tabStop;
  QString path;
};

// Whether Tab stops at the node: a widget that takes focus from Tab, or an item that takes focus
// inside one (a painted list's item).
bool isTabStop(QAccessibleInterface* node) {
  const auto* widget = qobject_cast<const QWidget*>(node->object());
  if (widget == nullptr) return node->state().focusable;
  return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->focusProxy() == nullptr;
}

// Every node under `root` that is not hidden, depth first.
std::vector<Node> visibleNodes(QAccessibleInterface* root) {
  std::vector<Node> nodes;
  const std::function<void(QAccessibleInterface*, const QString&)> walk = [&](QAccessibleInterface* node,
                                                                               const QString& path) {
    if (node == nullptr || !node->isValid() || node->state().invisible) return;
    const QObject* object = node->object();
    const QString here = path + '/' + node->text(QAccessible::Name) +
                         (object ? QStringLiteral(" [%1]").arg(QLatin1String(object->metaObject()->className())) : QString());
    const auto* widget = qobject_cast<const QWidget*>(object);
    const bool focusable = widget ? widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() : node->state().focusable;
    nodes.push_back({node->text(QAccessible::Name), node->role(), focusable, isTabStop(node), here});
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), here);
  };
  walk(root, QString());
  return nodes;
}

QStringList namesOf(const std::vector<Node>& nodes) {
  QStringList names;
  for (const Node& node : nodes) names << node.name;
  return names;
}

// The nodes that take focus without a name, and the Tab stops with a role nobody acts on,
// described for the failure.
QStringList namelessOrInert(const std::vector<Node>& nodes) {
  QStringList wrong;
  for (const Node& node : nodes) {
    const bool nameless = node.focusable && node.name.trimmed().isEmpty();
    const bool inert = node.tabStop && !components::IsInteractiveRole(node.role);
    if (nameless || inert) wrong << QStringLiteral("%1 (role %2)").arg(node.path).arg(static_cast<int>(node.role));
  }
  return wrong;
}

TEST(Accessibility, EveryFocusableControlOnEveryPageHasANameAndARole) {
  BrowseWindow w;
  ASSERT_NE(w.browser(), nullptr);
  struct Page {
    const char* name;
    std::function<void()> open;
    QStringList shown;  // names that must be in the tree
  } const pages[] = {
      {"All Artists", [&] { w.pages->OpenPage(QStringLiteral("All Artists")); },
       {"Artists", "Opeth", "Queen", "Talk Talk", "Sort: Name", "≤ 8"}},
      {"search", [&] { w.typeSearch(QStringLiteral("t")); }, {"Talk Talk"}},
      {"artist", [&] { w.pages->OpenPage(QStringLiteral("Queen")); }, {"Queen", "Back", "DR 6", "DR 10"}},
      {"album",
       [&] {
         w.albums.Albums[1]->DiscogsURL = "https://www.discogs.com/release/1";
         w.domain->SetSelectedAlbumID("2");
       },
       {"Jazz", "Back", "DR 10", "Album Information", "https://www.discogs.com/release/1"}},
      {"statistics", [&] { ASSERT_NE(w.openStatistics(), nullptr); }, {"Statistics"}},
      {"settings", [&] { w.pages->OpenPage(QStringLiteral("Settings")); }, {"Settings"}},
      {"about", [&] { w.pages->OpenPage(QStringLiteral("About")); }, {"About"}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    page.open();
    Settle();
    const std::vector<Node> nodes = visibleNodes(QAccessible::queryAccessibleInterface(&w.window));
    EXPECT_EQ(namelessOrInert(nodes).join('\n').toStdString(), "");
    const QStringList names = namesOf(nodes);
    for (const QString& wanted : page.shown) EXPECT_TRUE(names.contains(wanted)) << wanted.toStdString();
  }
}

// The grid reports every artist, not only those with a tile, with its place, and the current
// one as focused; focusing an item brings it into view.
TEST(Accessibility, TheArtistGridListsEveryArtist) {
  BrowseWindow w;
  views::ArtistTileGrid* grid = w.browser()->Grid();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 3);
  EXPECT_EQ(list->child(2)->text(QAccessible::Name), "Talk Talk");
  EXPECT_EQ(list->child(2)->text(QAccessible::Description), "3 of 3");
  EXPECT_EQ(list->indexOfChild(list->child(1)), 1);

  grid->setFocus();
  list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(grid->CurrentPosition(), 2);
  EXPECT_TRUE(list->child(2)->state().focused);
  EXPECT_EQ(list->focusChild(), list->child(2));
  list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(w.domain->GetSelectedArtist(), "Queen");
}

// A toast is an alert named by its message, and the search results say what was found, each
// row named with its detail and the current one selected.
TEST(Accessibility, ToastsAndSearchResultsSayWhatTheyShow) {
  BrowseWindow w;
  components::ShowToast(QStringLiteral("DR report saved"), &w.window);
  Settle();
  bool alerted = false;
  for (const Node& node : visibleNodes(QAccessible::queryAccessibleInterface(&w.window))) {
    alerted |= node.role == QAccessible::AlertMessage && node.name == "DR report saved";
  }
  EXPECT_TRUE(alerted);

  w.typeSearch(QStringLiteral("t"));
  QTest::keyClick(w.entry(), Qt::Key_Down);
  QAccessibleInterface* results = QAccessible::queryAccessibleInterface(w.browser()->Results());
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->role(), QAccessible::List);
  EXPECT_EQ(results->text(QAccessible::Description), "Artists (1), Albums (1)");
  ASSERT_EQ(results->childCount(), 2);
  EXPECT_EQ(results->child(1)->text(QAccessible::Name), "The Party's Over — Talk Talk · 2000");
  EXPECT_TRUE(results->child(1)->state().selected);
}

}  // namespace
}  // namespace mirolt::app
