#include "ui/canvas/animation.h"

namespace mirolt::canvas {

Animation::Animation(std::chrono::milliseconds duration, Tick tick, QObject* parent,
                     QEasingCurve curve)
    : QObject(parent), m_animation(new QVariantAnimation(this)), m_tick(std::move(tick)) {
  // Both ends as double: an int start with a double end interpolates to empty values.
  m_animation->setStartValue(0.0);
  m_animation->setEndValue(1.0);
  m_animation->setDuration(static_cast<int>(duration.count()));
  m_animation->setEasingCurve(curve);
  connect(m_animation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) {
            if (!m_restarting) m_tick(value.toDouble());
          });
  connect(m_animation, &QVariantAnimation::finished, this, [this] {
    if (m_done) m_done();
  });
}

void Animation::Start() {
  // Restarting a running QVariantAnimation does nothing, and whether start() emits the start
  // value depends on where the last run ended: rewind quietly and deliver 0 ourselves, once.
  m_restarting = true;
  m_animation->stop();
  m_animation->setCurrentTime(0);
  m_animation->start();
  m_restarting = false;
  m_tick(0.0);
}

void Animation::Stop() { m_animation->stop(); }

bool Animation::IsRunning() const {
  return m_animation->state() == QAbstractAnimation::Running;
}

void Animation::SetOnFinished(std::function<void()> done) { m_done = std::move(done); }

}  // namespace mirolt::canvas
