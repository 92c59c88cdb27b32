#pragma once

#include "ui/components/focus_ring.h"
#include "ui/components/keyboard_focus.h"

#include <QSlider>

#include <functional>

namespace mirolt::views {

// A horizontal slider over decimal values from a minimum to a maximum in whole steps (steps of
// 1 or of a fraction 1/n, such as 0.1). Values the user picks are exact multiples of the step;
// SetValue keeps whatever it is given, off the step grid too, until the user moves the handle.
// Keyboard focus shows as the same ring the other controls draw.
class FloatSlider : public QSlider {
 public:
  FloatSlider(double min, double max, double step, QWidget* parent = nullptr);

  // Called with the new value whenever the user moves the handle.
  std::function<void(double)> OnChanged;
  // Called with the value the handle comes to rest on: after a drag once it is released, after
  // a key or a click on the groove at once.
  std::function<void(double)> OnSettled;

  double Value() const { return m_value; }
  double Minimum() const { return m_minIndex / m_stepsPerUnit; }
  double Maximum() const { return (m_minIndex + maximum()) / m_stepsPerUnit; }
  // Stores `value` as it is and moves the handle to the nearest step, without notification.
  void SetValue(double value);
  // The handle position (0 … number of steps) nearest to `value`.
  int PositionFor(double value) const;

  bool FocusRingShown() const { return m_focusRing.Shown(); }

 private:
  void positionChanged(int position);

  double m_stepsPerUnit;  // 1 / step, a whole number
  double m_minIndex;      // minimum × stepsPerUnit
  double m_value;
  components::LazyFocusRing m_focusRing;
  components::KeyboardFocus m_keyboardFocus;
};

// Corner radius of the slider's focus ring, in units.
inline constexpr float kSliderRingRadius = 6;

}  // namespace mirolt::views
