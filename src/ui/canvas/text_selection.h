#pragma once

#include "ui/canvas/text_runs.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWidget;

namespace mirolt::canvas {

// Lets the pointer select the text a widget draws, as in a document: pressing and dragging
// selects characters, a double click selects a word (and dragging on goes word by word), a
// triple click or Control+A selects everything, and Shift+click extends the selection. Control+C
// copies it; releasing the button also puts it in the primary selection where the system has one.
// The widget draws the selection behind its text with PaintHighlight; unselected, it draws
// exactly what it drew before.
//
// The application shows one selection at a time. It clears when another widget selects text,
// when the left button is pressed anywhere outside the widget (menus aside), and when the
// keyboard focus moves to another widget. Opening a menu or switching to another window keeps
// it, so a context menu's Copy, or a paste in another program, still finds it.
//
// While enabled the widget takes focus on a click (never on Tab, so the tab order stays as it
// is), shows the I-beam cursor and takes Control+C and Control+A while it has a selection; every
// other key passes on to the window's shortcuts.
class TextSelection : public QObject {
 public:
  using DrawnFunc = std::function<DrawnText()>;

  // `drawn` tells what `widget` draws now; the selection lives as long as the widget.
  TextSelection(QWidget* widget, DrawnFunc drawn);
  ~TextSelection() override;

  void SetEnabled(bool enabled);
  bool Enabled() const { return m_enabled; }

  // The selected stretch of the source text, as [start, end). A widget whose text changes
  // clears it.
  int Start() const;
  int End() const;
  bool HasSelection() const { return Start() != End(); }
  QString SelectedText() const;

  void Select(int anchor, int cursor);
  void SelectAll();
  void Clear();

  // Fills the boxes behind the selected characters in the theme's "selection" colour.
  void PaintHighlight(QPainter& painter, const DrawnText& drawn) const;

  // The text selected within `widget` (by the widget or one inside it), or an empty string.
  static QString SelectedTextWithin(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Unit { Character, Word, All };

  void press(QMouseEvent* event);
  void drag(QMouseEvent* event);
  void doubleClick(QMouseEvent* event);
  void release();
  bool takesKey(const QKeyEvent* event) const;
  void key(QKeyEvent* event);
  int positionAt(QPointF point, bool onCharacter) const;
  // The word (or the run of blanks) holding the character at `position`, as [start, end).
  std::pair<int, int> wordAt(int position) const;
  void selectionChanged();

  QWidget* m_widget;
  DrawnFunc m_drawn;
  bool m_enabled = false;
  int m_anchor = 0;
  int m_cursor = 0;
  Unit m_unit = Unit::Character;
  // The word a double click selected, which a word-by-word drag keeps.
  std::pair<int, int> m_anchorWord{0, 0};
  bool m_dragging = false;
  // Where and when the last double click was, to tell a triple click.
  ulong m_doubleClickTime = 0;
  QPointF m_doubleClickPos;
  bool m_doubleClicked = false;
};

}  // namespace mirolt::canvas
