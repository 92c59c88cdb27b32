#include "ui/canvas/fade.h"

namespace mirolt::canvas {

Fade::Fade(std::chrono::milliseconds duration, double value, Changed changed, QObject* parent)
    : m_changed(std::move(changed)),
      m_from(value),
      m_target(value),
      m_value(value),
      m_animation(duration, [this](double progress) { step(progress); }, parent) {}

void Fade::FadeTo(double target) {
  m_animation.Stop();
  m_from = m_value;
  m_target = target;
  m_animation.Start();
}

void Fade::JumpTo(double value) {
  m_animation.Stop();
  m_from = m_target = m_value = value;
  if (m_changed) m_changed();
}

void Fade::step(double progress) {
  // The last step lands on the target itself, free of rounding on the way.
  m_value = progress >= 1 ? m_target : m_from + (m_target - m_from) * progress;
  if (m_changed) m_changed();
}

}  // namespace mirolt::canvas
