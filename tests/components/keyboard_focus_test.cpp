#include "ui/components/aero_button.h"
#include "ui/components/clickable_label.h"
#include "ui/components/focus_ring.h"
#include "ui/glass_pane/config.h"

#include "support/log_capture.h"
#include "support/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace mirolt::components {
namespace {

// A shown, active window holding the controls, so that focus moves as on a desktop.
struct Window {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  int taps = 0;
  AeroButton* first = NewAeroButtonWithIcon("Import", nullptr, glass::EmptyGlassPaneConfig(),
                                            [this] { ++taps; });
  ClickableLabel* label = NewClickableLabel("Kind of Blue", [this] { ++taps; });
  AeroButton* disabled = NewAeroButtonWithIcon("Off", nullptr, glass::EmptyGlassPaneConfig(),
                                               [this] { ++taps; });
  AeroButton* last = NewAeroButtonWithIcon("Save", nullptr, glass::EmptyGlassPaneConfig(),
                                           [this] { ++taps; });

  Window() {
    auto* column = new QVBoxLayout(window.get());
    for (QWidget* w : std::initializer_list<QWidget*>{first, label, disabled, last}) column->addWidget(w);
    disabled->setEnabled(false);
    window->resize(240, 240);
    window->show();
    window->activateWindow();
    QApplication::processEvents();
  }

  // Focus put on `w` by a Tab press.
  void tabTo(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    test::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
    test::PressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  }
};

TEST(KeyboardFocus, ActivationKeysTapTheFocusedControlOnce) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    int taps;
  } const cases[] = {
      {"Return", Qt::Key_Return, {}, false, 1},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, 1},
      {"Space", Qt::Key_Space, {}, false, 1},
      {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, false, 1},
      {"held Space", Qt::Key_Space, {}, true, 0},
      {"Control+Return", Qt::Key_Return, Qt::ControlModifier, false, 0},
      {"Alt+Space", Qt::Key_Space, Qt::AltModifier, false, 0},
      {"a letter", Qt::Key_A, {}, false, 0},
      {"Escape", Qt::Key_Escape, {}, false, 0},
      {"Down", Qt::Key_Down, {}, false, 0},
  };
  Window w;
  for (QWidget* control : std::initializer_list<QWidget*>{w.first, w.label}) {
    for (const Case& c : cases) {
      w.taps = 0;
      test::PressKey(control, c.key, c.modifiers, c.autoRepeat);
      EXPECT_EQ(w.taps, c.taps) << c.name << " on " << control->metaObject()->className();
    }
  }
  // A disabled button takes neither the key nor a direct tap.
  w.taps = 0;
  test::PressKey(w.disabled, Qt::Key_Return);
  w.disabled->Tapped();
  EXPECT_EQ(w.taps, 0);
}

TEST(KeyboardFocus, KeysFollowTheTapPath) {
  test::LogCapture log;
  Window w;
  test::PressKey(w.label, Qt::Key_Return);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"ClickableLabel tapped: Kind of Blue\n"}));
}

TEST(KeyboardFocus, TabWalksTheControlsAndSkipsTheDisabledOne) {
  Window w;
  ASSERT_EQ(QApplication::activeWindow(), w.window.get());
  w.first->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  for (int i = 0; i < 3; ++i) {
    test::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited, (std::vector<QWidget*>{w.first, w.label, w.last, w.first}));
  test::PressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.last);
  // Only the focused control shows the ring.
  EXPECT_TRUE(w.last->FocusRingShown());
  EXPECT_FALSE(w.first->FocusRingShown());
  EXPECT_FALSE(w.label->FocusRingShown());
}

TEST(KeyboardFocus, RingOnlyWhileTheFocusCameFromTheKeyboard) {
  Window w;
  // Focus placed while the pointer was used last (as after a click) shows nothing.
  test::Click(w.window.get());
  w.label->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(w.label->hasFocus());
  EXPECT_FALSE(w.label->FocusRingShown());
  // A key press makes the focus show; a click hides it; leaving by Tab moves it on.
  test::PressKey(w.label, Qt::Key_Left);
  EXPECT_TRUE(w.label->FocusRingShown());
  test::Click(w.last);
  EXPECT_FALSE(w.label->FocusRingShown());
  EXPECT_FALSE(w.last->FocusRingShown());
  EXPECT_EQ(w.taps, 1);  // the click tapped but did not take focus
  EXPECT_TRUE(w.label->hasFocus());
  test::PressKey(w.label, Qt::Key_Tab);
  EXPECT_FALSE(w.label->FocusRingShown());
  EXPECT_TRUE(w.last->FocusRingShown());
  // Disabling the focused button moves the focus on, and its ring goes with it.
  w.last->setEnabled(false);
  EXPECT_FALSE(w.last->FocusRingShown());
}

TEST(KeyboardFocus, RingIsDrawnInTheFocusColourAlongTheBorder) {
  Window w;
  w.tabTo(w.first);
  ASSERT_TRUE(w.first->FocusRingShown());
  const QImage ringed = w.first->grab().toImage();
  test::Click(w.window.get());
  ASSERT_FALSE(w.first->FocusRingShown());
  const QImage plain = w.first->grab().toImage();

  const QColor ring = FocusRing::RingColor(w.first);
  const QColor halo = FocusRing::HaloColor(w.first);
  const int mid = ringed.height() / 2;
  const int dpr = qRound(ringed.devicePixelRatio());
  EXPECT_EQ(ringed.pixelColor(1 * dpr, mid).rgb(), ring.rgb());
  EXPECT_NE(plain.pixelColor(1 * dpr, mid).rgb(), ring.rgb());
  // Two tones: inside the focus colour lies black or white, whichever is further from it.
  const int haloX = qRound(kFocusRingWidth * dpr);  // the first pixel inside the outer line
  EXPECT_EQ(ringed.pixelColor(haloX, mid).rgb(), halo.rgb());
  EXPECT_EQ(halo.rgb(), ring.lightnessF() > 0.5 ? QColor(Qt::black).rgb() : QColor(Qt::white).rgb());
  // Inside the ring the button is untouched.
  EXPECT_EQ(ringed.pixelColor(ringed.width() / 2, mid), plain.pixelColor(plain.width() / 2, mid));
}

// A stock entry given the ring shows it while focus came from the keyboard, as the program's
// own controls do.
TEST(KeyboardFocus, StockControlsShowTheSameRing) {
  Window w;
  auto* entry = new QLineEdit(w.window.get());
  w.window->layout()->addWidget(entry);
  AddKeyboardFocusRing(entry);
  QApplication::processEvents();
  const auto ringShown = [entry] {
    for (FocusRing* ring : entry->findChildren<FocusRing*>()) {
      if (!ring->isHidden()) return true;
    }
    return false;
  };
  w.tabTo(w.last);
  test::PressKey(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), entry);
  EXPECT_TRUE(ringShown());
  test::Click(w.window.get());
  EXPECT_FALSE(ringShown());
  test::PressKey(entry, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), entry);
  EXPECT_FALSE(ringShown());
}

// A control's ring is made on its first showing only, once, covering its owner as it resizes and
// kept above children added after it.
TEST(LazyFocusRing, MadeOnFirstShowingAndKeptOnTop) {
  QWidget owner;
  owner.resize(120, 40);
  owner.show();
  LazyFocusRing ring(&owner, 4);
  const auto rings = [&] { return owner.findChildren<FocusRing*>(); };

  ring.SetShown(false);
  EXPECT_TRUE(rings().isEmpty());
  EXPECT_FALSE(ring.Shown());

  ring.SetShown(true);
  ASSERT_EQ(rings().size(), 1);
  EXPECT_TRUE(ring.Shown());
  owner.resize(90, 30);
  EXPECT_EQ(rings().front()->geometry(), owner.rect());

  ring.SetShown(false);
  EXPECT_FALSE(ring.Shown());
  auto* later = new QWidget(&owner);
  later->show();
  ring.SetShown(true);
  ASSERT_EQ(rings().size(), 1);
  EXPECT_EQ(owner.children().last(), rings().front());
}

}  // namespace
}  // namespace mirolt::components
