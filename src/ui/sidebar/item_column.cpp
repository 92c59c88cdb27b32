#include "ui/sidebar/item_column.h"

#include "ui/components/accessibility.h"

#include "core/dispatch.h"
#include "ui/components/text_label.h"

#include "ui/sidebar/sidebar_item.h"

#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace mirolt::sidebar {

ItemColumn::ItemColumn(std::vector<Row> rows, BindFunc bind, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_rows(std::move(rows)),
      m_widgets(
          [this] {
            auto* widget = new SidebarItem(QString(), nullptr, nullptr, nullptr, viewport());
            // A click on a row focuses the list, which holds focus for all of its rows.
            widget->setFocusPolicy(Qt::ClickFocus);
            widget->setFocusProxy(this);
            return widget;
          },
          std::move(bind)),
      m_probe(std::make_unique<components::TextLabel>(QString())),
      m_keyboardFocus(this, [this](bool visible) {
        showRings();
        if (visible && RowCount() > 0 && m_keyActions.focusShown) m_keyActions.focusShown(CurrentRow());
      }) {
  components::EnsureComponentAccessibility();
  // One Tab stop for all rows; a list without rows has nothing to stand on.
  setFocusPolicy(m_rows.empty() ? Qt::NoFocus : Qt::StrongFocus);
  m_probe->SetWrap(components::TextLabel::Wrap::Word);
  // Transparent all the way down, so the glass behind the column shows and repaints in full.
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalScrollBar()->setSingleStep(kWheelStep);
}

ItemColumn::~ItemColumn() = default;

void ItemColumn::SetRows(std::vector<Row> rows) {
  m_rows = std::move(rows);
  m_besideBar.width = -1;
  m_wholeWidth.width = -1;
  // Every widget shows another row now.
  m_widgets.Keep(0, -1);
  setFocusPolicy(m_rows.empty() ? Qt::NoFocus : Qt::StrongFocus);
  updateScrollRange();
  layoutRows();
}

int ItemColumn::padding() const {
  return static_cast<int>(std::lround(theme::ThemeSize(this, theme::SizeNamePadding)));
}

const std::vector<int>& ItemColumn::tops() {
  // Rows are measured beside the scroll bar first. When they then fit the view, no bar shows and
  // they are measured again at the whole width, where no row is taller, so they still fit: the
  // bar their heights call for is always the one they were measured for. A narrowed sidebar gives
  // the column less than its minimum width; the rows are measured at the width they get.
  const int whole = std::max(1, width());
  const int besideBar = std::max(1, whole - verticalScrollBar()->sizeHint().width());
  const std::vector<int>& narrow = measureAt(m_besideBar, besideBar);
  if (narrow.back() > viewport()->height()) return narrow;
  return measureAt(m_wholeWidth, whole);
}

const std::vector<int>& ItemColumn::measureAt(Measured& measured, int width) {
  if (width == measured.width) return measured.tops;
  measured.width = width;
  std::vector<int>& tops = measured.tops;
  tops.assign(m_rows.size() + 1, 0);
  const int gap = padding();
  // The probe stands outside the widget tree, so that its theme lookups do not walk up the
  // tree for each of hundreds of rows; it carries the theme the rows find.
  theme::SetThemeOverride(m_probe.get(), theme::ThemeFor(this));
  const components::PlainTextMeasure plainSize(m_probe.get());
  int y = 0;
  bool restUnmeasured = false;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (i > 0) y += gap;
    tops[i] = y;
    // An item is as tall as its label wrapped at the label's width. Most labels fit on one
    // line, where that is the plain label's height; only the others need the costlier wrapping.
    const Row& row = m_rows[i];
    const int labelWidth = SidebarItem::LabelWidth(width, row.icon != nullptr);
    auto known = m_plainSizes.find(row.label);
    if (known == m_plainSizes.end()) {
      if (i >= static_cast<size_t>(kRowsMeasuredAtOnce)) {
        y += plainSize.LineHeight();
        restUnmeasured = true;
        continue;
      }
      known = m_plainSizes.emplace(row.label, plainSize.Of(row.label)).first;
    }
    const QSize plain = known->second;
    if (plain.width() <= labelWidth) {
      y += plain.height();
      continue;
    }
    m_probe->SetText(row.label);
    m_probe->resize(labelWidth, m_probe->height());
    y += m_probe->minimumSizeHint().height();
  }
  tops.back() = y;
  if (restUnmeasured) measureRestLater(plainSize);
  return tops;
}

void ItemColumn::measureRestLater(const components::PlainTextMeasure& measure) {
  if (m_measuringRest) return;
  m_measuringRest = true;
  std::vector<QString> labels;
  for (size_t i = kRowsMeasuredAtOnce; i < m_rows.size(); ++i) {
    if (!m_plainSizes.count(m_rows[i].label)) labels.push_back(m_rows[i].label);
  }
  core::RunOnPool([self = QPointer(this), labels = std::move(labels), font = measure.Font(), pad = measure.Padding()] {
    const components::PlainTextMeasure measured(font, pad);
    std::vector<std::pair<QString, QSize>> sizes;
    sizes.reserve(labels.size());
    for (const QString& label : labels) sizes.emplace_back(label, measured.Of(label));
    core::RunOnUi([self, sizes = std::move(sizes)] {
      if (!self) return;
      self->m_measuringRest = false;
      for (const auto& [label, size] : sizes) self->m_plainSizes.emplace(label, size);
      self->m_besideBar.width = -1;
      self->m_wholeWidth.width = -1;
      self->updateScrollRange();
      self->layoutRows();
    });
  });
}

int ItemColumn::RowY(int row) { return tops().at(row); }

int ItemColumn::RowHeight(int row) {
  const std::vector<int>& edges = tops();
  const int next = row + 1 < RowCount() ? edges.at(row + 1) - padding() : edges.back();
  return next - edges.at(row);
}

int ItemColumn::ContentHeight() { return tops().back(); }

int ItemColumn::ScrollOffset() const { return verticalScrollBar()->value(); }

void ItemColumn::SetScrollOffset(int offset) { verticalScrollBar()->setValue(offset); }

int ItemColumn::ViewHeight() const { return viewport()->height(); }

void ItemColumn::ForEachShownRow(const std::function<void(int, SidebarItem*)>& fn) const {
  m_widgets.ForEach([&fn](int row, SidebarItem* widget) {
    if (row >= 0) fn(row, widget);
  });
}

int ItemColumn::CurrentRow() const {
  if (RowCount() == 0) return -1;
  return std::clamp(m_currentRow, 0, RowCount() - 1);
}

void ItemColumn::SetCurrentRow(int row) {
  if (m_currentRow == row) return;
  m_currentRow = row;
  showRings();
  if (hasFocus() && row >= 0) components::AnnounceAccessibleItem(this, row);
}

QRect ItemColumn::AccessibleItemRect(int item) {
  return {viewport()->x(), viewport()->y() + RowY(item) - ScrollOffset(), viewport()->width(), RowHeight(item)};
}

void ItemColumn::FocusAccessibleItem(int item) {
  SetCurrentRow(item);
  ScrollRowIntoView(item, 0);
}

void ItemColumn::PressAccessibleItem(int item) {
  if (m_keyActions.activate) m_keyActions.activate(item);
}

void ItemColumn::ScrollRowIntoView(int row, int bottomMargin) {
  const int viewTop = ScrollOffset();
  const int viewHeight = ViewHeight();
  const int y = RowY(row);
  const int h = RowHeight(row);
  if (y < viewTop) {
    SetScrollOffset(y);
  } else if (y + h > viewTop + viewHeight) {
    SetScrollOffset(y + h - viewHeight + bottomMargin);
  }
}

void ItemColumn::keyPressEvent(QKeyEvent* event) {
  const int row = CurrentRow();
  const int key = components::PlainKey(*event);
  if (row >= 0 && components::IsActivationKey(*event)) {
    if (!event->isAutoRepeat() && m_keyActions.activate) m_keyActions.activate(row);
  } else if (row >= 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    if (m_keyActions.step) m_keyActions.step(row, key == Qt::Key_Up ? -1 : 1);
  } else {
    // Page Up, Page Down, Home and End still scroll the list.
    QAbstractScrollArea::keyPressEvent(event);
  }
}

void ItemColumn::showRings() {
  const int current = CurrentRow();
  const bool visible = m_keyboardFocus.Visible();
  m_widgets.ForEach([&](int row, SidebarItem* widget) {
    widget->SetFocusRingShown(visible && row >= 0 && row == current);
  });
}

QSize ItemColumn::minimumSizeHint() const {
  return {SidebarItem::kMinWidth + verticalScrollBar()->sizeHint().width(), 0};
}

void ItemColumn::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
  layoutRows();
}

void ItemColumn::scrollContentsBy(int, int) { layoutRows(); }

void ItemColumn::updateScrollRange() {
  const int view = viewport()->height();
  QScrollBar* bar = verticalScrollBar();
  bar->setPageStep(std::max(1, view));
  bar->setRange(0, std::max(0, ContentHeight() - view));
}

void ItemColumn::layoutRows() {
  const std::vector<int>& edges = tops();
  const int offset = ScrollOffset();
  const int view = viewport()->height();
  // Rows in view: from the first whose bottom lies below the offset to the last whose top lies
  // above the view's bottom edge, widened by the overscan.
  const auto top = std::upper_bound(edges.begin(), edges.end() - 1, offset);
  const auto bottom = std::lower_bound(edges.begin(), edges.end() - 1, offset + view);
  const int first = std::max(0, static_cast<int>(top - edges.begin()) - 1 - kOverscanRows);
  const int last = std::min(RowCount() - 1, static_cast<int>(bottom - edges.begin()) + kOverscanRows);

  m_widgets.Keep(first, last);
  if (RowCount() > 0) m_widgets.Fill(first, last);
  const int width = viewport()->width();
  m_widgets.Place([&](int row) { return QRect(0, edges[row] - offset, width, RowHeight(row)); });
  showRings();
}

}  // namespace mirolt::sidebar
