// A picture of the focus rings: a sidebar standing on its selected artist and a focused glass
// button and caption on the page beside it, as Tab and the arrow keys leave them.

#include "gallery.h"

#include "ui/components/aero_button.h"
#include "ui/components/clickable_label.h"
#include "ui/components/tappable.h"
#include "ui/components/text_label.h"
#include "ui/sidebar/item_column.h"
#include "ui/sidebar/sidebar_item.h"
#include "ui/sidebar/vertical_tabs.h"
#include "ui/theme/icons.h"

#include <QVBoxLayout>

namespace mirolt::gallery {
namespace {

using namespace components;

QWidget* page(const Context& ctx) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(new TextLabel("Tab and the arrow keys"));
  for (const char* name : {"focused", "rest"}) {
    auto* button = NewAeroButtonWithIcon("Import from file", theme::IconFolderOpen(), ctx.gpc, nullptr);
    button->setObjectName(QString::fromLatin1(name));
    column->addWidget(button);
  }
  auto* caption = NewClickableLabel("Kind of Blue [1959]", nullptr);
  caption->setObjectName("focused");
  caption->setMinimumWidth(200);
  column->addWidget(caption);
  return body;
}

const bool rings = RegisterSection({
    "keyboard-focus",
    {900, 420},
    [](const Context& ctx) {
      std::vector<sidebar::TabItem> artists;
      for (const char* name : {"Miles Davis", "Nina Simone", "Radiohead", "The Beatles"}) {
        artists.push_back(sidebar::NewItem(name, nullptr, page(ctx)));
      }
      std::vector<sidebar::TabItem> pinned{
          sidebar::NewItem("Settings", theme::IconFaders(), new QWidget),
          sidebar::NewItem("About", theme::IconQuestion(), new QWidget)};
      return sidebar::NewVerticalTabs(
          {sidebar::NewTabSection(sidebar::NewHeaderItem("Artists"), std::move(artists)),
           sidebar::NewPinnedTabSection(sidebar::NewHeaderItem("Application"), std::move(pinned))},
          ctx.gpc);
    },
    [](QWidget* content) {
      // The offscreen picture has no active window, so the rings are put on directly: the
      // list's selected row as the arrow keys leave it, a pinned item reached by Tab, and the
      // controls of the page.
      auto* tabs = static_cast<sidebar::VerticalTabsController*>(content);
      tabs->SelectIndex(1);
      tabs->ItemWidget(1)->SetFocusRingShown(true);
      tabs->ItemWidget(5)->SetFocusRingShown(true);
      for (Tappable* control : tabs->ShownContent()->findChildren<Tappable*>("focused")) {
        control->SetFocusRingShown(true);
      }
    },
});

}  // namespace
}  // namespace mirolt::gallery
