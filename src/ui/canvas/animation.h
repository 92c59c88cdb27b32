#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>

#include <chrono>
#include <functional>

namespace mirolt::canvas {

// An animation of fixed duration whose tick receives progress 0…1 along its curve (linear
// unless told otherwise). The first tick (0) is delivered by Start() itself; the last one
// is 1. Start() on a running animation restarts it from 0. Owned by its parent object.
class Animation : public QObject {
 public:
  using Tick = std::function<void(double progress)>;

  Animation(std::chrono::milliseconds duration, Tick tick, QObject* parent,
            QEasingCurve curve = QEasingCurve::Linear);

  void Start();
  // Stops where it is; the tick is not called again.
  void Stop();
  bool IsRunning() const;
  // Called after the final tick of a run that was not stopped.
  void SetOnFinished(std::function<void()> done);

 private:
  QVariantAnimation* m_animation;
  Tick m_tick;
  std::function<void()> m_done;
  bool m_restarting = false;
};

}  // namespace mirolt::canvas
