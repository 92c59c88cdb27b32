/*
 * Tests ClickableLabel as a dark band with a caption on it: the band's opacity follows the mouse
 * through fades moved on by hand, a tap is logged and runs the action, and the caption wraps with
 * the band behind it. Events are sent straight to the label, and results are read from its child
 * widgets, the captured log and a tap counter.
 */
#include "ui/components/clickable_label.h"

#include "components/advance_animations.h"
#include "components/widget_probe.h"
#include "support/log_capture.h"
#include "ui/canvas/rectangle_object.h"
#include "ui/components/text_label.h"
#include "ui/theme/theme_with_variant.h"
#include "ui/theme/white_text.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace mirolt::components {
namespace {

void enter(QWidget& w) {
  QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&w, &event);
}
void leave(QWidget& w) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(&w, &event);
}
// Press and release share one point inside the label, so together they make a tap.
void click(QWidget& w) {
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
    QApplication::sendEvent(&w, &event);
  }
}

TEST(ClickableLabel, BandDarkensUnderTheMouse) {
  ClickableLabel label("Artist", nullptr);
  const QColor black(0, 0, 0);
  auto band = [&] { return test::ChildOf<canvas::RectangleObject>(&label)->FillColor(); };
  EXPECT_EQ(band(), QColor(0, 0, 0, bgAlphaIdle));

  // The steps build on each other, and a null event lets the running fade continue. The opacity
  // moves between 160 and 220, so halfway is 190 in both directions, and 50 + 60 = 110 ms passes
  // the end of a fade.
  struct Step {
    void (*event)(QWidget&);
    int advanceMs;
    int alpha;
  } const steps[] = {
      {enter, 50, 190},  // halfway
      {nullptr, 60, 220},
      {leave, 50, 190},
      {nullptr, 60, 160},
  };
  for (const Step& s : steps) {
    if (s.event) s.event(label);
    test::AdvanceAnimations(label, s.advanceMs);
    EXPECT_EQ(band(), QColor(0, 0, 0, s.alpha));
  }
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST(ClickableLabel, QuickInAndOutEndsAtRest) {
  ClickableLabel label("Artist", nullptr);
  enter(label);
  test::AdvanceAnimations(label, 30);
  // The fade in is cut off at 30 ms, so the fade out starts from a value in between and must still
  // end exactly at rest.
  leave(label);
  test::AdvanceAnimations(label, 200);
  EXPECT_EQ(label.BandAlpha(), bgAlphaIdle);
}

TEST(ClickableLabel, TapLogsAndRunsTheAction) {
  // Has to exist before the clicks, whose lines it collects for the comparison at the end.
  test::LogCapture log;
  int taps = 0;
  ClickableLabel withAction("Kind of Blue", [&] { ++taps; });
  test::ShowAt(withAction, {100, 30});
  click(withAction);
  EXPECT_EQ(taps, 1);

  // Without an action a tap must still be logged and must not call the empty function.
  ClickableLabel withoutAction("Abbey Road", nullptr);
  test::ShowAt(withoutAction, {100, 30});
  click(withoutAction);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"ClickableLabel tapped: Kind of Blue\n",
                                                   "ClickableLabel tapped: Abbey Road\n"}));
}

TEST(ClickableLabel, LongCaptionWrapsAndBandCoversIt) {
  ClickableLabel label("A rather long album title that cannot fit on one line", nullptr);
  test::ShowAt(label, {400, 40});
  // The least height depends on the current width, so the one-line height is taken while the label
  // is wide and compared after it is narrowed to 80.
  const int oneLine = label.minimumSizeHint().height();
  test::ShowAt(label, {80, 40});
  EXPECT_GT(label.minimumSizeHint().height(), oneLine);
  // Gives the label the height it now asks for before comparing band and caption with its full
  // area.
  test::ShowAt(label, {80, label.minimumSizeHint().height()});
  EXPECT_EQ(test::ChildOf<canvas::RectangleObject>(&label)->geometry(), label.rect());
  EXPECT_EQ(test::ChildOf<TextLabel>(&label)->geometry(), label.rect());
}

TEST(ClickableLabel, CaptionIsOffWhiteInTheLightVariant) {
  const theme::ThemePtr previous = theme::CurrentTheme();
  // The theme is global and must be in place before the label is built.
  theme::SetCurrentTheme(theme::ThemeForVariantSetting("light"));
  ClickableLabel label("Artist", nullptr);
  EXPECT_EQ(test::ChildOf<TextLabel>(&label)->TextColor(), QColor::fromRgba(theme::kWhiteTextColor));
  // Puts the theme back for the tests that follow; a failed EXPECT does not leave the test, so
  // this line is still reached.
  theme::SetCurrentTheme(previous);
}

}  // namespace
}  // namespace mirolt::components
