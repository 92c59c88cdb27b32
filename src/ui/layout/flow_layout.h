#pragma once

#include <QLayout>
#include <QList>

namespace mirolt::layout {

// Children at their size hints from left to right, wrapping onto a new line when the next one
// would pass the right edge, with `gap` units between neighbours and between lines. Its height
// follows its width (heightForWidth), so a narrow window gets more lines instead of clipped
// children.
class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(int gap, QWidget* parent = nullptr);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(m_items.size()); }
  QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;

 private:
  // Places the children in `rect` (or only measures, with Measure) and returns the height used.
  enum class Pass { Place, Measure };
  int doLayout(const QRect& rect, Pass pass) const;

  int m_gap;
  QList<QLayoutItem*> m_items;
};

}  // namespace mirolt::layout
