#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace mirolt::components {

class TextLabel;

// One label/value pair. The table takes ownership of Right. A value given as a text label is
// refreshed with the table; any other value refreshes itself.
struct DoubleColumnRow {
  DoubleColumnRow(QString left, QWidget* right) : Left(std::move(left)), Right(right) {}
  DoubleColumnRow(QString left, TextLabel* right);

  QString Left;
  QWidget* Right = nullptr;
  TextLabel* RightText = nullptr;
};

// Label/value pairs, one per line: a bold label in the left third and the value object in the
// rest. The labels wrap at word boundaries when the third is too narrow for them. The rows are read once, when the table is built; its minimum size is its content's.
class DoubleColumnTable : public QWidget {
 public:
  explicit DoubleColumnTable(std::vector<DoubleColumnRow> rows, QWidget* parent = nullptr);

  // One container per pair, top to bottom.
  const std::vector<QWidget*>& Lines() const { return m_lines; }

  // Refreshes every label: the left column's and the values given as text labels.
  void Refresh();

 private:
  std::vector<QWidget*> m_lines;
  std::vector<TextLabel*> m_labels;
};

DoubleColumnTable* NewDoubleColumnTable(std::vector<DoubleColumnRow> rows, QWidget* parent = nullptr);

}  // namespace mirolt::components
