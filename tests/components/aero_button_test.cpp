/*
 * Drives AeroButton with hand-made enter, leave and mouse events and moves its animations on by
 * exact amounts, so no test waits for real time. The opacity under test is read from the TintAlpha
 * of the button's own glass configuration, while icon and text are found as child widgets and
 * compared by position, colour or presence. The configuration built by testConfig supplies the
 * opacities that most of the checks rely on. Sizes that depend on the font are measured at run
 * time with a text object instead of being written down as numbers.
 */
#include "ui/components/aero_button.h"

#include "components/advance_animations.h"
#include "components/widget_probe.h"
#include "ui/components/icon_object.h"
#include "ui/canvas/text_object.h"
#include "ui/glass_pane/glasspane.h"
#include "ui/theme/icons.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace mirolt::components {
namespace {

// Distinct opacities so every state is told apart: rest 0.5, hover 0.7, pressed 0.95.
glass::GlassPaneConfigPtr testConfig() {
  auto cfg = glass::EmptyGlassPaneConfig();
  cfg->ButtonAlpha = 0.5;
  cfg->ButtonHoverAlpha = 0.7;
  cfg->ButtonPressedAlpha = 0.95;
  return cfg;
}

// sendEvent runs the widget's handlers before it returns and takes no ownership, so the event may
// live on the stack and the caller can check the result on the next line.
void enter(QWidget& w) {
  QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&w, &event);
}
void leave(QWidget& w) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(&w, &event);
}
// The buttons argument holds the state after the event: the left button is down after a press and
// no button is down after a release. A caller passes its own pos to end a press elsewhere.
void mouse(QWidget& w, QEvent::Type type, QPointF pos = {5, 5}) {
  QMouseEvent event(type, pos, w.mapToGlobal(pos), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
  QApplication::sendEvent(&w, &event);
}

// Expected sizes come from the same kind of text object the button contains, so they hold whatever
// font the machine running the tests has.
QSize measured(const QString& text) {
  canvas::TextObject label(text);
  return label.minimumSizeHint();
}

TEST(AeroButton, PrivateGlassIsTintedWithTheButtonColourAtRest) {
  const auto shared = testConfig();
  AeroButton button("Save", nullptr, shared, nullptr);
  const auto& local = *button.LocalConfig();
  // Compares the pointers, not the contents: each button fades by changing its own configuration,
  // which must not alter the one passed in.
  EXPECT_NE(button.LocalConfig(), shared);
  EXPECT_EQ(local.TintColor, theme::ThemeColor(nullptr, theme::ColorNameButton));
  EXPECT_EQ(local.TintAlpha, 0.5);
  EXPECT_EQ(local.CornerRadius, 8);
  EXPECT_EQ(local.BlurSigma, shared->BlurSigma);
  // The shared value 0.5 has become the tint's opacity, and the private copy carries 0 in its
  // place.
  EXPECT_EQ(local.ButtonAlpha, 0);
}

// The content has a margin of 8 on every side, a 20 × 20 icon and a gap of 8 before the text. An
// icon alone thus needs 20 + 16 = 36 and, in 200 × 60, sits at ((200 - 20) / 2, (60 - 20) / 2) =
// (90, 20). With a text 100 wide, icon and text take 128 together, so the icon starts at 36 and
// the text at 64.
TEST(AeroButton, MinimumSizeAndCentredContent) {
  const QSize text = measured("Import from file");
  struct Case {
    const char* name;
    QString text;
    theme::Resource icon;
    QSize minSize;
    QRect iconRect;   // at 200 × 60
    QRect labelRect;  // at 200 × 60
  } const cases[] = {
      {"icon only", "", theme::IconFolderOpen(), {36, 36}, {90, 20, 20, 20}, {}},
      {"text only", "Import from file", nullptr, text + QSize(16, 16), {},
       {(200 - text.width()) / 2, 30 - text.height() / 2, text.width(), text.height()}},
      {"icon and text", "Import from file", theme::IconFolderOpen(),
       {20 + 16 + 8 + text.width(), std::max(20, text.height()) + 16},
       {qRound((200 - (28 + text.width())) * 0.5), 20, 20, 20},
       {qRound((200 - (28 + text.width())) * 0.5 + 28), qRound(30 - 0.5 * text.height()),
        text.width(), text.height()}},
  };
  for (const Case& c : cases) {
    AeroButton button(c.text, c.icon, testConfig(), nullptr);
    EXPECT_EQ(button.minimumSizeHint(), c.minSize) << c.name;
    test::ShowAt(button, {200, 60});
    auto* icon = test::ChildOf<IconObject>(&button);
    EXPECT_EQ(icon != nullptr, c.icon != nullptr) << c.name;
    if (icon) EXPECT_EQ(icon->geometry(), c.iconRect) << c.name;
    if (!c.text.isEmpty())
      EXPECT_EQ(test::ChildOf<canvas::TextObject>(&button)->geometry(), c.labelRect) << c.name;
  }
}

TEST(AeroButton, FadesBetweenRestHoverAndPressed) {
  int taps = 0;
  AeroButton button("", theme::IconFolderOpen(), testConfig(), [&] { ++taps; });
  test::ShowAt(button, {40, 40});
  auto alpha = [&] { return button.LocalConfig()->TintAlpha; };
  auto* icon = test::ChildOf<IconObject>(&button);
  const QPoint iconAtRest = icon->pos();

  enter(button);
  // 50 ms is half the fade: 0.5 + (0.7 - 0.5) / 2 = 0.6. The next 60 ms go past the end, where the
  // helper stops at the duration, so the value is exactly 0.7.
  test::AdvanceAnimations(button, 50);
  EXPECT_NEAR(alpha(), 0.6, 1e-9);
  test::AdvanceAnimations(button, 60);
  EXPECT_DOUBLE_EQ(alpha(), 0.7);

  // Pressing shows the pressed opacity at once and drops the content by one unit.
  mouse(button, QEvent::MouseButtonPress);
  EXPECT_DOUBLE_EQ(alpha(), 0.95);
  EXPECT_EQ(icon->pos(), iconAtRest + QPoint(1, 1));
  // A hover fade still running after the press would overwrite 0.95 during this time.
  test::AdvanceAnimations(button, 200);
  EXPECT_DOUBLE_EQ(alpha(), 0.95);

  // Releasing over the button taps it and fades back to the hover opacity.
  mouse(button, QEvent::MouseButtonRelease);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(icon->pos(), iconAtRest);
  test::AdvanceAnimations(button, 110);
  EXPECT_DOUBLE_EQ(alpha(), 0.7);

  // Leaving mid-fade starts the next fade from the opacity reached so far.
  leave(button);
  test::AdvanceAnimations(button, 50);
  EXPECT_NEAR(alpha(), 0.6, 1e-9);
  enter(button);
  // This fade runs from 0.6 to 0.7, so its half is 0.65; one that started again from the rest
  // opacity would give 0.6.
  test::AdvanceAnimations(button, 50);
  EXPECT_NEAR(alpha(), 0.65, 1e-9);
  leave(button);
  test::AdvanceAnimations(button, 110);
  EXPECT_DOUBLE_EQ(alpha(), 0.5);

  // A press that ends outside the button is no tap.
  mouse(button, QEvent::MouseButtonPress);
  mouse(button, QEvent::MouseButtonRelease, {100, 100});
  EXPECT_EQ(taps, 1);
}

// Only the order of the opacities is checked, so the default values may change as long as hover
// stays below rest and pressed equals rest.
TEST(AeroButton, HoveredTintIsClearerWithDefaultOpacities) {
  AeroButton button("OK", nullptr, glass::EmptyGlassPaneConfig(), nullptr);
  const double rest = button.LocalConfig()->TintAlpha;
  enter(button);
  test::AdvanceAnimations(button, 110);
  EXPECT_LT(button.LocalConfig()->TintAlpha, rest);
  mouse(button, QEvent::MouseButtonPress);
  EXPECT_DOUBLE_EQ(button.LocalConfig()->TintAlpha, rest);
}

TEST(AeroButton, DisabledIgnoresHoverPressAndTapButGreysOut) {
  int taps = 0;
  AeroButton button("Save", nullptr, testConfig(), [&] { ++taps; });
  test::ShowAt(button, {100, 40});
  enter(button);
  test::AdvanceAnimations(button, 110);
  // Disabling a hovered button must drop the hover and return to the rest opacity at once, since
  // no time is advanced before the check.
  button.setEnabled(false);
  EXPECT_DOUBLE_EQ(button.LocalConfig()->TintAlpha, 0.5);
  EXPECT_FALSE(button.IsHovered());

  auto* label = test::ChildOf<canvas::TextObject>(&button);
  const QColor disabled = theme::ThemeColor(&button, theme::ColorNameDisabled);
  EXPECT_EQ(label->Color(), disabled);

  enter(button);
  mouse(button, QEvent::MouseButtonPress);
  mouse(button, QEvent::MouseButtonRelease);
  // Gives a fade wrongly started by the enter event time to show.
  test::AdvanceAnimations(button, 110);
  EXPECT_DOUBLE_EQ(button.LocalConfig()->TintAlpha, 0.5);
  EXPECT_EQ(taps, 0);

  button.setEnabled(true);
  // The label found earlier is used again: enabling recolours it in place.
  EXPECT_EQ(label->Color(), theme::ThemeColor(&button, theme::ColorNameForeground));
}

TEST(AeroButton, SetIconAddsAndRemovesTheIcon) {
  AeroButton button("Reset", nullptr, testConfig(), nullptr);
  test::ShowAt(button, {120, 40});
  EXPECT_EQ(test::ChildOf<IconObject>(&button), nullptr);
  button.SetIcon(theme::IconArrowCounterClockwise());
  auto* icon = test::ChildOf<IconObject>(&button);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Resource(), theme::IconArrowCounterClockwise());
  EXPECT_EQ(button.children().last(), icon);  // drawn on top
  button.SetIcon(nullptr);
  // No events are processed after SetIcon(nullptr), so the icon must already have left the
  // button's children when the call returns.
  EXPECT_EQ(test::ChildOf<IconObject>(&button), nullptr);
  EXPECT_EQ(button.minimumSizeHint(), measured("Reset") + QSize(16, 16));
}

}  // namespace
}  // namespace mirolt::components
