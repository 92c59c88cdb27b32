#pragma once

#include <QSlider>

#include <functional>

namespace mirolt::views {

// A horizontal slider over decimal values from a minimum to a maximum in whole steps (steps of
// 1 or of a fraction 1/n, such as 0.1). Values the user picks are exact multiples of the step;
// SetValue keeps whatever it is given, off the step grid too, until the user moves the handle.
class FloatSlider : public QSlider {
 public:
  FloatSlider(double min, double max, double step, QWidget* parent = nullptr);

  // Called with the new value whenever the user moves the handle.
  std::function<void(double)> OnChanged;

  double Value() const { return m_value; }
  double Minimum() const { return m_minIndex / m_stepsPerUnit; }
  double Maximum() const { return (m_minIndex + maximum()) / m_stepsPerUnit; }
  // Stores `value` as it is and moves the handle to the nearest step, without notification.
  void SetValue(double value);
  // The handle position (0 … number of steps) nearest to `value`.
  int PositionFor(double value) const;

 private:
  void positionChanged(int position);

  double m_stepsPerUnit;  // 1 / step, a whole number
  double m_minIndex;      // minimum × stepsPerUnit
  double m_value;
};

}  // namespace mirolt::views
