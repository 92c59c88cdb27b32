#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace mirolt::components {

// One label/value pair. The table takes ownership of Right.
struct DoubleColumnRow {
  QString Left;
  QWidget* Right = nullptr;
};

// Label/value pairs, one per line: a bold label in the left third and the value object in the
// rest. The labels wrap at word boundaries when the third is too narrow for them. The rows are read once, when the table is built; its minimum size is its content's.
class DoubleColumnTable : public QWidget {
 public:
  explicit DoubleColumnTable(std::vector<DoubleColumnRow> rows, QWidget* parent = nullptr);

  // One container per pair, top to bottom.
  const std::vector<QWidget*>& Lines() const { return m_lines; }

  // Refreshes every label.
  void Refresh();

 private:
  std::vector<QWidget*> m_lines;
};

DoubleColumnTable* NewDoubleColumnTable(std::vector<DoubleColumnRow> rows, QWidget* parent = nullptr);

}  // namespace mirolt::components
