/*
 * Feeds synthetic Qt events to a Tappable subclass and checks how many taps result, which hover
 * and press callbacks fire, and what state is left at the end. Each table row gets a fresh
 * control, passes its inputs through send() in order and compares the totals. The last test skips
 * events and runs the tap directly, so that the control is destroyed from within its own action.
 */
#include "ui/components/tappable.h"

#include "components/widget_probe.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mirolt::components {
namespace {

// The smallest tappable control: it writes down what the base tells it.
class Probe : public Tappable {
 public:
  Probe() : Tappable(0, nullptr) {}

  int taps = 0;
  std::vector<std::string> events;
  // Deletes the control from within its own tap, as a page rebuilt by a tap does.
  std::unique_ptr<Probe>* deleteOnTap = nullptr;

 protected:
  std::function<void()> tapAction() const override {
    // The closure holds a bare pointer, and the reset may destroy the object behind it, so the
    // reset must stay the last use of self.
    return [self = const_cast<Probe*>(this)] {
      ++self->taps;
      if (self->deleteOnTap) self->deleteOnTap->reset();
    };
  }
  // Both hooks read the state while they run, so the expected strings also check that the flag has
  // changed before the hook is called.
  void hoverChanged() override { events.push_back(IsHovered() ? "hover" : "unhover"); }
  void pressChanged() override { events.push_back(IsPressed() ? "press" : "release"); }
};

enum class Input { Enter, Leave, Press, Release, PressRight, ReleaseRight, ReleaseOutside, Disable };

void send(QWidget& w, Input input) {
  // The probe is shown at 40 by 40, so (5, 5) falls on it and (100, 100) misses it. sendEvent does
  // no hit testing, so the outside release still reaches the control.
  const QPointF inside(5, 5), outside(100, 100);
  auto mouse = [&](QEvent::Type type, Qt::MouseButton button, QPointF at) {
    QMouseEvent event(type, at, w.mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, {});
    QApplication::sendEvent(&w, &event);
  };
  switch (input) {
    case Input::Enter: {
      QEnterEvent event(inside, inside, inside);
      QApplication::sendEvent(&w, &event);
      break;
    }
    case Input::Leave: {
      QEvent event(QEvent::Leave);
      QApplication::sendEvent(&w, &event);
      break;
    }
    case Input::Press: mouse(QEvent::MouseButtonPress, Qt::LeftButton, inside); break;
    case Input::Release: mouse(QEvent::MouseButtonRelease, Qt::LeftButton, inside); break;
    case Input::PressRight: mouse(QEvent::MouseButtonPress, Qt::RightButton, inside); break;
    case Input::ReleaseRight: mouse(QEvent::MouseButtonRelease, Qt::RightButton, inside); break;
    case Input::ReleaseOutside: mouse(QEvent::MouseButtonRelease, Qt::LeftButton, outside); break;
    case Input::Disable: w.setEnabled(false); break;
  }
}

TEST(Tappable, TapsOnAPrimaryReleaseOverAPressAndTellsTheLookWhatChanged) {
  using enum Input;
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    int taps;
    // These are callbacks, not final state: in "disabled mid-press" both flags end false, yet no
    // "unhover" or "release" is recorded.
    std::vector<std::string> events;
    bool hovered, pressed;
  } const cases[] = {
      {"click", {Enter, Press, Release}, 1, {"hover", "press", "release"}, true, false},
      {"release outside", {Press, ReleaseOutside}, 0, {"press", "release"}, false, false},
      {"secondary button", {PressRight, ReleaseRight}, 0, {"press", "release"}, false, false},
      {"release without a press", {Release}, 0, {}, false, false},
      {"held while leaving", {Enter, Press, Leave}, 0, {"hover", "press", "unhover"}, false, true},
      // A disabled control hears nothing more and forgets a press it will never see end.
      {"disabled mid-press", {Enter, Press, Disable, Release, Enter}, 0, {"hover", "press"}, false, false},
      {"disabled", {Disable, Enter, Press, Release}, 0, {}, false, false},
  };
  for (const Case& c : cases) {
    Probe probe;
    test::ShowAt(probe, {40, 40});
    for (Input input : c.inputs) send(probe, input);
    EXPECT_EQ(probe.taps, c.taps) << c.name;
    EXPECT_EQ(probe.events, c.events) << c.name;
    EXPECT_EQ(probe.IsHovered(), c.hovered) << c.name;
    EXPECT_EQ(probe.IsPressed(), c.pressed) << c.name;
  }
}

// A tap may rebuild the page and so delete the control that was tapped.
TEST(Tappable, ATapMayDeleteItsControl) {
  auto probe = std::make_unique<Probe>();
  // Points at the owning variable rather than the control, so the reset inside the tap leaves
  // probe null for the check below.
  probe->deleteOnTap = &probe;
  probe->Tapped();
  EXPECT_EQ(probe, nullptr);
}

}  // namespace
}  // namespace mirolt::components
