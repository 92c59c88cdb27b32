/*
 * Builds a column of label/value lines and keeps their text labels in one list, which a refresh
 * then walks. Each line is a container whose layout splits it between the bold label and the row's
 * value. The column sits in an inner widget that a stack layout fits into the table.
 */
#include "ui/components/double_column_table.h"

#include "ui/components/double_column_layout.h"
#include "ui/components/text_label.h"
#include "ui/layout/box_layout.h"
#include "ui/layout/stack_layout.h"

namespace mirolt::components {

// Stores the same label twice: as a plain widget for the layout and as a text label for the
// table's Refresh().
DoubleColumnRow::DoubleColumnRow(QString left, TextLabel* right)
    : Left(std::move(left)), Right(right), RightText(right) {}

DoubleColumnTable::DoubleColumnTable(std::vector<DoubleColumnRow> rows, QWidget* parent)
    : QWidget(parent) {
  auto* content = new QWidget;
  auto* column = new layout::BoxLayout(Qt::Vertical, content);
  for (const DoubleColumnRow& row : rows) {
    auto* left = new TextLabel(row.Left);
    left->SetBold(true);
    // A long label wraps rather than hold the table wider than a narrow window.
    left->SetWrap(TextLabel::Wrap::Word);
    QWidget* line = layout::NewContainer(new doubleColumnLayout, {left, row.Right});
    column->addWidget(line);
    m_lines.push_back(line);
    m_labels.push_back(left);
    if (row.RightText) m_labels.push_back(row.RightText);
  }
  auto* fill = new layout::StackLayout(this);
  fill->addWidget(content);
}

void DoubleColumnTable::Refresh() {
  for (TextLabel* label : m_labels) label->Refresh();
  update();
}

DoubleColumnTable* NewDoubleColumnTable(std::vector<DoubleColumnRow> rows, QWidget* parent) {
  return new DoubleColumnTable(std::move(rows), parent);
}

}  // namespace mirolt::components
