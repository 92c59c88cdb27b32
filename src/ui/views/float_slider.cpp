/*
 * Maps a decimal range onto QSlider's whole-number positions: the minimum's index plus the
 * position, divided by the steps per unit, is the value. User moves pass through positionChanged,
 * while SetValue blocks the slider's signals, so the value it stores is not snapped to a step.
 */
#include "ui/views/float_slider.h"

#include "ui/components/focus_ring.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace mirolt::views {

FloatSlider::FloatSlider(double min, double max, double step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent),
      m_stepsPerUnit(std::round(1 / step)),
      m_minIndex(std::round(min * m_stepsPerUnit)),
      m_value(min),
      m_focusRing(this, kSliderRingRadius),
      m_keyboardFocus(this, [this](bool visible) { m_focusRing.SetShown(visible); }) {
  // From 0.5 to 2 in steps of 0.1 there are 10 steps per unit and the minimum's index is 5, so
  // positions run from 0 to 20 - 5 = 15.
  setRange(0, static_cast<int>(std::round(max * m_stepsPerUnit) - m_minIndex));
  setSingleStep(1);
  setPageStep(1);
  connect(this, &QSlider::valueChanged, this, [this](int position) { positionChanged(position); });
  connect(this, &QSlider::sliderReleased, this, [this] {
    if (OnSettled) OnSettled(m_value);
  });
}

int FloatSlider::PositionFor(double value) const {
  const double position = std::round(value * m_stepsPerUnit) - m_minIndex;
  return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(maximum())));
}

void FloatSlider::SetValue(double value) {
  m_value = value;
  const QSignalBlocker quiet(this);
  setValue(PositionFor(value));
}

void FloatSlider::positionChanged(int position) {
  // A division by the whole steps-per-unit lands on the double nearest the decimal step
  // (0.3, not 0.1 + 2 × 0.1), so saved values read back as typed.
  m_value = (m_minIndex + position) / m_stepsPerUnit;
  if (OnChanged) OnChanged(m_value);
  // During a drag the handle is down, so settling waits for sliderReleased.
  if (OnSettled && !isSliderDown()) OnSettled(m_value);
}

}  // namespace mirolt::views
