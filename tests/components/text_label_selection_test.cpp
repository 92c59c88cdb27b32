#include "ui/canvas/text_selection.h"
#include "ui/components/copy_menu.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme.h"

#include "components/widget_probe.h"
#include "support/input.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace mirolt::components {
namespace {

// Mouse input as the window system delivers it, at a time the test chooses.
void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = {}, ulong time = 0) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
  event.setTimestamp(time);
  QApplication::sendEvent(target, &event);
}

void drag(QWidget* target, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
  mouse(target, QEvent::MouseButtonPress, from, modifiers);
  mouse(target, QEvent::MouseMove, to, modifiers);
  mouse(target, QEvent::MouseButtonRelease, to, modifiers);
}

// The font labels draw in.
QFont labelFont() {
  QFont font = theme::ThemeFont(nullptr, {});
  font.setPixelSize(static_cast<int>(std::lround(theme::ThemeSize(nullptr, theme::SizeNameText))));
  return font;
}

double advance(const QString& text) { return QFontMetricsF(labelFont()).horizontalAdvance(text); }

// A label of `width` laid out on its own, ready for the pointer.
struct Shown {
  explicit Shown(const QString& text, int width, int height = 0) : label(text) {
    label.SetSelectable(true);
    test::ShowAt(label, QSize(width, height > 0 ? height : label.minimumSizeHint().height()));
  }
  QMargins pad() const { return TextLabel::TextPadding(&label); }
  // Halfway down the first line, and the line after it.
  double line(int index) const {
    return pad().top() + QFontMetricsF(labelFont()).lineSpacing() * (index + 0.5);
  }
  TextLabel label;
};

// Dragging selects what lies between the press and the pointer, wherever the label draws its
// text; through a closing "…" it takes the rest of the whole text.
TEST(LabelSelection, DragSelectsTheTextBetweenPressAndPointer) {
  const QString words = "Alpha Beta Gamma Delta";
  const QString longer = "Alpha Beta Gamma Delta Epsilon Zeta";
  const int wide = 400;
  struct Case {
    const char* name;
    QString text;
    TextLabel::Wrap wrap;
    Qt::Alignment alignment;
    int width;
    int height;  // 0: as high as the label asks
    // Where the drag starts and ends: the position before a character on a line, or the right edge.
    int fromChar;
    int toChar;  // −1: the label's right edge
    int toLine;
    QString toLinePrefix;  // the text drawn on `toLine` before the end point
    QString selected;
  };
  const double wordsWidth = advance(words);
  const int wrapWidth = static_cast<int>(std::ceil(advance("Alpha Beta Gamma "))) + 16 + 2;
  const std::vector<Case> cases = {
      {"plain", words, TextLabel::Wrap::No, Qt::AlignLeft, wide, 0, 6, 10, 0, "Alpha Beta", "Beta"},
      {"backwards", words, TextLabel::Wrap::No, Qt::AlignLeft, wide, 0, 16, 11, 0, "Alpha Beta ", "Gamma"},
      {"right-aligned", words, TextLabel::Wrap::No, Qt::AlignRight, wide, 0, 6, 16, 0, "Alpha Beta Gamma",
       "Beta Gamma"},
      {"centred", words, TextLabel::Wrap::No, Qt::AlignHCenter, wide, 0, 0, 5, 0, "Alpha", "Alpha"},
      {"elided", longer, TextLabel::Wrap::Elide, Qt::AlignLeft, static_cast<int>(advance("Alpha Beta Ga")) + 16, 0,
       6, -1, 0, {}, "Beta Gamma Delta Epsilon Zeta"},
      {"wrapped", words, TextLabel::Wrap::Word, Qt::AlignLeft, wrapWidth, 0, 6, 3, 1, "Del", "Beta Gamma Del"},
      {"wrapped and cut short", longer, TextLabel::Wrap::Word, Qt::AlignLeft, wrapWidth, 24, 6, -1, 0, {},
       "Beta Gamma Delta Epsilon Zeta"},
  };
  for (const Case& c : cases) {
    Shown shown(c.text, c.width, c.height);
    shown.label.SetWrap(c.wrap);
    shown.label.SetAlignment(c.alignment);
    test::ShowAt(shown.label, QSize(c.width, c.height > 0 ? c.height : shown.label.minimumSizeHint().height()));
    const QMargins pad = shown.pad();
    const double inner = c.width - pad.left() - pad.right();
    // Where the single line starts under each alignment.
    double lineStart = pad.left();
    if (c.alignment == Qt::AlignRight) lineStart += inner - wordsWidth;
    if (c.alignment == Qt::AlignHCenter) lineStart += (inner - wordsWidth) / 2;
    const QPointF from(lineStart + advance(c.text.left(c.fromChar)), shown.line(0));
    const QPointF to(c.toChar < 0 ? c.width - 1 : (c.toLine == 0 ? lineStart : pad.left()) + advance(c.toLinePrefix),
                     shown.line(c.toLine));
    drag(&shown.label, from, to);
    EXPECT_EQ(shown.label.Selection()->SelectedText(), c.selected) << c.name;
  }
}

// A double click selects the word under it and a drag from there goes word by word; a third
// click soon after selects everything; Shift+click extends from where the selection began.
TEST(LabelSelection, ClicksSelectWordsEverythingOrMore) {
  Shown shown("Alpha Beta Gamma", 400);
  TextLabel& label = shown.label;
  const double y = shown.line(0);
  const auto at = [&](const char* prefix) { return QPointF(shown.pad().left() + advance(prefix) + 2, y); };

  mouse(&label, QEvent::MouseButtonPress, at("Alpha Be"), {}, 1000);
  mouse(&label, QEvent::MouseButtonRelease, at("Alpha Be"), {}, 1010);
  mouse(&label, QEvent::MouseButtonDblClick, at("Alpha Be"), {}, 1100);
  EXPECT_EQ(label.Selection()->SelectedText(), "Beta");
  mouse(&label, QEvent::MouseMove, at("Alpha Beta Ga"), {}, 1150);
  EXPECT_EQ(label.Selection()->SelectedText(), "Beta Gamma");
  mouse(&label, QEvent::MouseButtonRelease, at("Alpha Beta Ga"), {}, 1160);

  mouse(&label, QEvent::MouseButtonDblClick, at("Alpha Beta Ga"), {}, 2000);
  mouse(&label, QEvent::MouseButtonRelease, at("Alpha Beta Ga"), {}, 2010);
  EXPECT_EQ(label.Selection()->SelectedText(), "Gamma");
  mouse(&label, QEvent::MouseButtonPress, at("Alpha Beta Ga"), {}, 2100);
  mouse(&label, QEvent::MouseButtonRelease, at("Alpha Beta Ga"), {}, 2110);
  EXPECT_EQ(label.Selection()->SelectedText(), "Alpha Beta Gamma");

  // Long after: a plain click clears, and Shift+click reaches from it.
  mouse(&label, QEvent::MouseButtonPress, QPointF(shown.pad().left() + advance("Alpha "), y), {}, 9000);
  mouse(&label, QEvent::MouseButtonRelease, QPointF(shown.pad().left() + advance("Alpha "), y), {}, 9010);
  EXPECT_FALSE(label.Selection()->HasSelection());
  const QPointF end(shown.pad().left() + advance("Alpha Beta"), y);
  mouse(&label, QEvent::MouseButtonPress, end, Qt::ShiftModifier, 9500);
  mouse(&label, QEvent::MouseButtonRelease, end, Qt::ShiftModifier, 9510);
  EXPECT_EQ(label.Selection()->SelectedText(), "Beta");
}

// Control+C copies the selection, Control+A selects the whole text; with nothing selected the
// keys are left to the window.
TEST(LabelSelection, ControlCCopiesAndControlASelectsAll) {
  Shown shown("Alpha Beta Gamma", 400);
  TextLabel& label = shown.label;
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

  label.Selection()->Select(6, 10);
  QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Beta");
  QTest::keyClick(&label, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(label.Selection()->SelectedText(), "Alpha Beta Gamma");

  label.SetText("Other");
  EXPECT_FALSE(label.Selection()->HasSelection());
}

QImage paint(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image);
  return image;
}

// A selectable label with nothing selected paints exactly what a plain one paints; a selection
// adds its highlight behind the text.
TEST(LabelSelection, UnselectedLabelPaintsLikeAPlainOne) {
  struct Case {
    const char* name;
    TextLabel::Wrap wrap;
    Qt::Alignment alignment;
    QSize size;
  } const cases[] = {
      {"plain", TextLabel::Wrap::No, Qt::AlignLeft, {300, 30}},
      {"right-aligned", TextLabel::Wrap::No, Qt::AlignRight, {300, 30}},
      {"elided", TextLabel::Wrap::Elide, Qt::AlignLeft, {90, 30}},
      {"wrapped", TextLabel::Wrap::Word, Qt::AlignHCenter, {120, 80}},
      {"cut short", TextLabel::Wrap::Word, Qt::AlignLeft, {90, 30}},
  };
  for (const Case& c : cases) {
    TextLabel plain("Alpha Beta Gamma Delta"), selectable("Alpha Beta Gamma Delta");
    for (TextLabel* label : {&plain, &selectable}) {
      label->SetWrap(c.wrap);
      label->SetAlignment(c.alignment);
      label->resize(c.size);
    }
    selectable.SetSelectable(true);
    const QImage expected = paint(plain);
    EXPECT_EQ(paint(selectable), expected) << c.name;
    selectable.Selection()->Select(0, 5);
    EXPECT_NE(paint(selectable), expected) << c.name;
    selectable.Selection()->Clear();
    EXPECT_EQ(paint(selectable), expected) << c.name;
  }
}

// Only a selectable label takes the pointer and click focus (never Tab focus); a plain one lets
// a press through to what holds it.
TEST(LabelSelection, OnlySelectableLabelsTakeThePointer) {
  struct PressCounter : QWidget {
    int presses = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
  } holder;
  auto* plain = new TextLabel("Plain", &holder);
  auto* selectable = new TextLabel("Selectable", &holder);
  selectable->SetSelectable(true);
  plain->setGeometry(0, 0, 100, 30);
  selectable->setGeometry(0, 40, 100, 30);
  test::ShowAt(holder, QSize(100, 80));

  test::Click(plain);
  EXPECT_EQ(holder.presses, 1);
  test::Click(selectable);
  EXPECT_EQ(holder.presses, 1);
  EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(selectable->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(selectable->cursor().shape(), Qt::IBeamCursor);
  selectable->SetSelectable(false);
  EXPECT_EQ(selectable->focusPolicy(), Qt::NoFocus);
}

// The application shows one selection: selecting elsewhere, a left press outside the label or
// the focus moving on clears it; a right press (a context menu) keeps it. The label's copy menu
// then offers the selection first, in place of its own "Copy".
TEST(LabelSelection, OneSelectionAtATimeOfferedFirstInTheCopyMenu) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* first = new TextLabel("First label");
  auto* second = new TextLabel("Second label");
  auto* entry = new QLineEdit;
  for (TextLabel* label : {first, second}) {
    label->SetSelectable(true);
    column->addWidget(label);
  }
  column->addWidget(entry);
  window.resize(300, 150);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const std::vector<CopyEntry> own{{"Copy", "First label"}, {"Copy as text", "table"}};

  first->Selection()->Select(0, 5);
  const auto offered = WithSelectedText(first, own);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].Label, "Copy");
  EXPECT_EQ(offered[0].Text, "First");
  EXPECT_EQ(offered[1].Label, "Copy as text");
  EXPECT_EQ(WithSelectedText(second, own)[0].Text, "First label");
  EXPECT_EQ(WithSelectedText(&window, {})[0].Text, "First");

  second->Selection()->Select(0, 6);
  EXPECT_FALSE(first->Selection()->HasSelection());
  test::Click(first, Qt::RightButton);
  EXPECT_TRUE(second->Selection()->HasSelection());
  test::Click(entry);
  EXPECT_FALSE(second->Selection()->HasSelection());

  first->setFocus(Qt::MouseFocusReason);
  first->Selection()->Select(0, 5);
  entry->setFocus(Qt::PopupFocusReason);
  EXPECT_TRUE(first->Selection()->HasSelection());
  first->setFocus(Qt::MouseFocusReason);
  entry->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(first->Selection()->HasSelection());
}

}  // namespace
}  // namespace mirolt::components
