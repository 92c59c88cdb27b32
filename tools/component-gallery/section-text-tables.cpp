// Pictures of the text helpers, the toast, the two tables and the virtual list.

#include "gallery.h"

#include "ui/canvas/text_object.h"
#include "ui/components/double_column_table.h"
#include "ui/components/readonly_entry.h"
#include "ui/components/spacer.h"
#include "ui/components/text.h"
#include "ui/components/toast.h"
#include "ui/components/track_table.h"
#include "ui/components/virtual_list.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/theme.h"

#include <QLayout>

namespace mirolt::gallery {
namespace {

using namespace components;

canvas::TextObject* foregroundText(const QString& text) {
  return new canvas::TextObject(text, theme::ThemeColor(nullptr, theme::ColorNameForeground));
}

// Headers, the loading line caught mid-fade, an entry, both tables; a toast over the window.
const bool texts = RegisterSection({
    "text-and-tables",
    {800, 600},
    [](const Context&) {
      auto* column = new QWidget;
      auto* box = new layout::BoxLayout(Qt::Vertical, column);
      box->addWidget(NewHeaderH1("No collection loaded.", QMarginsF(0, 0, 0, 8)));
      box->addWidget(NewHeaderH2("Header two", {}));
      box->addWidget(NewSubtitle("A subtitle in the secondary text colour", {}));
      box->addWidget(Spacer(8));
      auto [loading, stop] = NewLoadingText({});
      // Ends the animation when the picture is gone.
      QObject::connect(loading, &QObject::destroyed, [stop] { stop(); });
      box->addWidget(loading);
      box->addWidget(NewReadonlyEntry("123e4567-e89b-12d3-a456-426614174000"));
      box->addWidget(NewTrackTable({
          {1, "Intro", 14, -0.1f, -9.876f, {}},
          {2, "A rather long track name that wraps onto a second line in the name column", 12, -0.35f, -11.2f, {}},
          {3, "Ballad", 10, -1.5f, -14.0f, {}},
          {12, "Loud", 8, 0.0f, -6.0f, {}},
      }));
      box->addWidget(Spacer(8));
      box->addWidget(NewDoubleColumnTable({{"Year", foregroundText("1999")},
                                           {"Source", foregroundText("Dynamic Range Meter")}}));
      return column;
    },
    [](QWidget* content) {
      ShowToast("Collection loaded", content->window());
      // Into the second dot's fade.
      Settle(1700);
    },
});

// Glass rows in a list scrolled part-way, so the top row is cut by the edge.
const bool list = RegisterSection({
    "virtual-list",
    {480, 320},
    [](const Context& ctx) {
      auto* view = new VirtualList(
          [] { return 10000; },
          [gpc = ctx.gpc] {
            auto* row = new QWidget;
            auto* stack = new layout::StackLayout(row);
            stack->addWidget(new glass::GlassPane(gpc));
            stack->addWidget(new canvas::TextObject({}, theme::ThemeColor(nullptr, theme::ColorNameForeground)));
            return row;
          },
          [](int index, QWidget* row) {
            // The text is the second item of the row's stack.
            auto* text = dynamic_cast<canvas::TextObject*>(row->layout()->itemAt(1)->widget());
            text->SetText(QString("    Row %1 of 10,000").arg(index + 1));
          },
          48);
      view->SetScrollOffset(5000 * (48 + view->RowGap()) + 20);
      return view;
    },
    {},
});

}  // namespace
}  // namespace mirolt::gallery
