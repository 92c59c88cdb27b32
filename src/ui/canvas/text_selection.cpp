/*
 * Turns a widget's mouse and key events into a selection, held as an anchor that stays and a
 * cursor that moves, both positions in the source text. The event filter hands each event to a
 * handler, which asks the callback for the drawn text and lays it out to find the position under
 * the pointer. Changes to the pair go through Select, which repaints the widget and tells an
 * application-wide keeper. The keeper remembers whose selection is current and clears it when
 * another one starts or a press lands elsewhere.
 */
#include "ui/canvas/text_selection.h"

#include "ui/canvas/laid_out_text.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

namespace mirolt::canvas {
namespace {

// Keeps the application's one selection: a new one clears the last, and a left-button press
// outside the selecting widget clears it. It watches the application's events for that, and is
// made on the first selection.
class SelectionKeeper : public QObject {
 public:
  static SelectionKeeper& Instance() {
    if (!s_keeper) s_keeper = new SelectionKeeper;
    return *s_keeper;
  }
  // The keeper if one was made, for those that only let go.
  static SelectionKeeper* Existing() { return s_keeper; }

  TextSelection* Current() const { return m_current; }

  // The new selection is recorded before the last one is cleared. Clearing comes back through
  // Release, which then finds that the old selection is no longer current and leaves the new one
  // in place.
  void Take(TextSelection* selection, QWidget* widget) {
    if (m_current == selection) return;
    const QPointer<TextSelection> previous = m_current;
    m_current = selection;
    m_widget = widget;
    if (previous) previous->Clear();
  }

  void Release(TextSelection* selection) {
    if (m_current != selection) return;
    m_current = nullptr;
    m_widget = nullptr;
  }

  QWidget* Widget() const { return m_current ? m_widget.data() : nullptr; }

 protected:
  // Returns false on every path: the keeper only watches, and the press still reaches its target.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !m_current || !m_widget) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // Presses reach the window before its widgets; a press in a menu is the menu's business.
    if (!target || target->window()->windowType() == Qt::Popup) return false;
    // A press on the widget or a child of it keeps the selection here; the widget's own filter
    // decides what the press does.
    if (target != m_widget && !m_widget->isAncestorOf(target)) m_current->Clear();
    return false;
  }

 private:
  SelectionKeeper() : QObject(qApp) { qApp->installEventFilter(this); }

  static inline QPointer<SelectionKeeper> s_keeper;
  QPointer<TextSelection> m_current;
  QPointer<QWidget> m_widget;
};

bool isCopy(const QKeyEvent* event) { return event->matches(QKeySequence::Copy); }
bool isSelectAll(const QKeyEvent* event) { return event->matches(QKeySequence::SelectAll); }

}  // namespace

TextSelection::TextSelection(QWidget* widget, DrawnFunc drawn)
    : QObject(widget), m_widget(widget), m_drawn(std::move(drawn)) {
  m_widget->installEventFilter(this);
}

TextSelection::~TextSelection() {
  // Only lets go of the keeper and does not call Clear, which would reach back into the widget: as
  // its child, this object may be deleted while the widget is being destroyed. Existing() avoids
  // making a keeper just for this.
  if (SelectionKeeper* keeper = SelectionKeeper::Existing()) keeper->Release(this);
}

void TextSelection::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  m_widget->setFocusPolicy(enabled ? Qt::ClickFocus : Qt::NoFocus);
  if (enabled) {
    m_widget->setCursor(Qt::IBeamCursor);
  } else {
    m_widget->unsetCursor();
    Clear();
  }
}

// Dragging backwards puts the cursor before the anchor: anchor 8 and cursor 3 give the range [3,
// 8).
int TextSelection::Start() const { return std::min(m_anchor, m_cursor); }

int TextSelection::End() const { return std::max(m_anchor, m_cursor); }

QString TextSelection::SelectedText() const {
  const int start = Start();
  // Taken from the source, not from what is drawn, so a selection that covers an ellipsis yields
  // the hidden text too.
  return m_drawn().Source.mid(start, End() - start);
}

void TextSelection::Select(int anchor, int cursor) {
  // Pointer moves that stay at the same position end here, without a repaint.
  if (m_anchor == anchor && m_cursor == cursor) return;
  m_anchor = anchor;
  m_cursor = cursor;
  selectionChanged();
}

void TextSelection::SelectAll() { Select(0, static_cast<int>(m_drawn().Source.size())); }

// The anchor goes back to 0 as well, so a Shift+click after this selects from the start of the
// text.
void TextSelection::Clear() { Select(0, 0); }

// A pair of equal positions, such as a plain click leaves, counts as no selection and gives up the
// keeper's place.
void TextSelection::selectionChanged() {
  m_widget->update();
  if (HasSelection()) {
    SelectionKeeper::Instance().Take(this, m_widget);
  } else if (SelectionKeeper* keeper = SelectionKeeper::Existing()) {
    keeper->Release(this);
  }
}

QString TextSelection::SelectedTextWithin(const QWidget* widget) {
  const SelectionKeeper* keeper = SelectionKeeper::Existing();
  const QWidget* owner = keeper ? keeper->Widget() : nullptr;
  if (!widget || !owner || (owner != widget && !widget->isAncestorOf(owner))) return {};
  // A non-null owner means there is a current selection, so the pointer can be followed here.
  return keeper->Current()->SelectedText();
}

void TextSelection::PaintHighlight(QPainter& painter, const DrawnText& drawn) const {
  if (!HasSelection()) return;
  const std::vector<QRectF> boxes = LaidOutText(drawn).Boxes(Start(), End());
  const qreal radius = theme::ThemeSize(m_widget, theme::SizeNameSelectionRadius);
  // The caller draws its text with the same painter afterwards. Without restoring, the text would
  // be drawn with no pen and so not show.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::ThemeColor(m_widget, theme::ColorNameSelection));
  for (const QRectF& box : boxes) painter.drawRoundedRect(box, radius, radius);
  painter.restore();
}

// Lays the text out anew on each call, so the answer fits the widget's present size and font.
// Character selection wants the gap nearest the point, word selection the character under it.
int TextSelection::positionAt(QPointF point, bool onCharacter) const {
  return LaidOutText(m_drawn()).PositionAt(point, onCharacter ? QTextLine::CursorOnCharacter
                                                               : QTextLine::CursorBetweenCharacters);
}

std::pair<int, int> TextSelection::wordAt(int position) const {
  const QString source = m_drawn().Source;
  if (source.isEmpty()) return {0, 0};
  // A position after the last character counts as on it, so a double click past the end takes the
  // last word.
  position = std::clamp(position, 0, static_cast<int>(source.size()) - 1);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, source);
  finder.setPosition(position);
  // In "one two" the boundaries are 0, 3, 4 and 7. Position 5 steps back to 4 and on to 7, giving
  // [4, 7), while position 4 is itself a boundary and stays the start.
  const int start = finder.isAtBoundary() ? position : static_cast<int>(finder.toPreviousBoundary());
  // The search backwards may have moved the finder, so it is set again before looking forwards.
  finder.setPosition(position);
  const int end = static_cast<int>(finder.toNextBoundary());
  return {std::max(0, start), end < 0 ? static_cast<int>(source.size()) : end};
}

bool TextSelection::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_widget || !m_enabled) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A move event reports no button of its own, so the held buttons are tested too. On release
      // the left button is no longer among the held ones and only button() names it.
      const bool left = mouse->button() == Qt::LeftButton || (mouse->buttons() & Qt::LeftButton);
      if (!left) return false;
      if (event->type() == QEvent::MouseButtonPress) press(mouse);
      if (event->type() == QEvent::MouseButtonDblClick) doubleClick(mouse);
      if (event->type() == QEvent::MouseMove) drag(mouse);
      if (event->type() == QEvent::MouseButtonRelease) release();
      mouse->accept();
      return true;
    }
    // Accepting the override makes Qt send the key to this widget as a key press instead of
    // triggering a shortcut of the window.
    case QEvent::ShortcutOverride:
      if (!takesKey(static_cast<QKeyEvent*>(event))) return false;
      event->accept();
      return true;
    case QEvent::KeyPress:
      if (!takesKey(static_cast<QKeyEvent*>(event))) return false;
      key(static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Clear();
      return false;
    }
    default:
      return false;
  }
}

void TextSelection::press(QMouseEvent* event) {
  const QStyleHints* hints = QGuiApplication::styleHints();
  // Qt sends the third click as an ordinary press, so one that follows a double click closely in
  // both time and place counts as a triple click.
  const bool tripleClick = m_doubleClicked &&
                           event->timestamp() - m_doubleClickTime < static_cast<ulong>(hints->mouseDoubleClickInterval()) &&
                           (event->position() - m_doubleClickPos).manhattanLength() < hints->startDragDistance();
  // Cleared on each press, so a fourth click starts again with a single character position.
  m_doubleClicked = false;
  m_dragging = true;
  if (tripleClick) {
    m_unit = Unit::All;
    SelectAll();
    return;
  }
  m_unit = Unit::Character;
  const int position = positionAt(event->position(), false);
  // With Shift the old anchor stays: anchor 2 and a click at 9 select [2, 9).
  Select(event->modifiers() & Qt::ShiftModifier ? m_anchor : position, position);
}

void TextSelection::doubleClick(QMouseEvent* event) {
  m_unit = Unit::Word;
  // The double click event comes in place of the second press, so dragging has to be started here
  // as well.
  m_dragging = true;
  m_doubleClicked = true;
  m_doubleClickTime = event->timestamp();
  m_doubleClickPos = event->position();
  m_anchorWord = wordAt(positionAt(event->position(), true));
  Select(m_anchorWord.first, m_anchorWord.second);
}

void TextSelection::drag(QMouseEvent* event) {
  // After a triple click, moving the pointer leaves everything selected.
  if (!m_dragging || m_unit == Unit::All) return;
  if (m_unit == Unit::Character) {
    Select(m_anchor, positionAt(event->position(), false));
    return;
  }
  // Word by word: the selection holds the first word and reaches to the word under the pointer.
  const auto [start, end] = wordAt(positionAt(event->position(), true));
  // Take "one two three" with "two" at [4, 7) as the first word. Dragging onto "three" selects
  // from 4 to 13; dragging onto "one" moves the anchor to 7 and the cursor to 0, so "two" stays
  // selected either way.
  if (start >= m_anchorWord.first) {
    Select(m_anchorWord.first, std::max(end, m_anchorWord.second));
  } else {
    Select(m_anchorWord.second, start);
  }
}

void TextSelection::release() {
  m_dragging = false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // An empty selection is not written, so a plain click leaves the primary selection's content
  // alone.
  if (HasSelection() && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
}

// Both the shortcut override and the key press ask this, so they agree on which keys are taken.
// Copy needs a selection, while select all needs only some text.
bool TextSelection::takesKey(const QKeyEvent* event) const {
  return (isCopy(event) && HasSelection()) || (isSelectAll(event) && !m_drawn().Source.isEmpty());
}

void TextSelection::key(QKeyEvent* event) {
  if (isCopy(event)) QGuiApplication::clipboard()->setText(SelectedText());
  if (isSelectAll(event)) SelectAll();
  event->accept();
}

}  // namespace mirolt::canvas
