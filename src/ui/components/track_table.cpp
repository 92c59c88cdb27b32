#include "ui/components/track_table.h"

#include "ui/canvas/rectangle_object.h"
#include "ui/components/column_layout.h"
#include "ui/components/squircle.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/fixed_size.h"
#include "ui/layout/stack_layout.h"
#include "ui/theme/white_text.h"

#include <fmt/format.h>

namespace mirolt::components {
namespace {

TextLabel* label(const QString& text, bool centeredAndBold, TextLabel::Wrap wrap = TextLabel::Wrap::Word) {
  auto* l = new TextLabel(text);
  l->SetWrap(wrap);
  if (centeredAndBold) {
    l->SetBold(true);
    l->SetAlignment(Qt::AlignHCenter);
  }
  return l;
}

// Header titles sit on the "primary" band and are always off-white. In a narrow table they wrap
// between words ("Average" over "dB").
TextLabel* boldLabel(const QString& text) {
  auto* l = new TextLabel(text);
  l->SetBold(true);
  l->SetWrap(TextLabel::Wrap::Word);
  theme::SetThemeOverride(l, theme::GlassLabelTheme());
  return l;
}

QString decibels(float value) { return QString::fromStdString(fmt::format("{:.2f}", value)); }

QWidget* newColumnRow(std::initializer_list<QWidget*> cells) {
  return layout::NewContainer(new columnLayout, cells);
}

// The labels and badges have no meta-object of their own, so they are told apart by their C++
// type rather than by findChildren<T>().
void refreshTree(QWidget* root) {
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* l = dynamic_cast<TextLabel*>(child)) l->Refresh();
    if (auto* badge = dynamic_cast<Squircle*>(child)) badge->Refresh();
  }
}

}  // namespace

TrackTable::TrackTable(std::vector<TrackRow> rows, QWidget* parent)
    : QWidget(parent) {
  auto* content = new QWidget;
  auto* column = new layout::BoxLayout(Qt::Vertical, content);

  m_headerBackground = new canvas::RectangleObject(theme::ThemeColor(this, theme::ColorNamePrimary));
  m_headerRow = newColumnRow({boldLabel(""), boldLabel("Name"), boldLabel("DR"), boldLabel("Peak dB"),
                              boldLabel("Average dB")});
  column->addWidget(layout::NewStack({m_headerBackground, m_headerRow}));

  for (const TrackRow& row : rows) {
    QWidget* badge = layout::FixedSize(NewSquircle(row.DR, QSize(drSquircleSize, drSquircleSize)));
    QWidget* line = newColumnRow({label(QString::number(row.Position), true), label(row.Name, false, TextLabel::Wrap::Elide), badge,
                                  label(decibels(row.PeakDB), false), label(decibels(row.AvgDB), false)});
    column->addWidget(line);
    m_trackRows.push_back(line);
  }

  auto* fill = new layout::StackLayout(this);
  fill->addWidget(content);
}

void TrackTable::Refresh() {
  m_headerBackground->SetFillColor(theme::ThemeColor(this, theme::ColorNamePrimary));
  refreshTree(this);
}

TrackTable* NewTrackTable(std::vector<TrackRow> rows, QWidget* parent) {
  return new TrackTable(std::move(rows), parent);
}

}  // namespace mirolt::components
