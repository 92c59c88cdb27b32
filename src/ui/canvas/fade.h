#pragma once

#include "ui/canvas/animation.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace mirolt::canvas {

// A value that moves in a straight line from wherever it stands toward a target, and is read at
// any moment with Value(). Every move lasts the full duration however far it has to go; a new
// target replaces a running move, starting from the value reached so far, so quick changes of
// mind never jump. `changed` runs after every change of the value (the first step of a move
// included, which keeps the value where it is) so that the owner shows it. Keep it as a member
// of the parent given, which owns the timing.
class Fade {
 public:
  using Changed = std::function<void()>;

  Fade(std::chrono::milliseconds duration, double value, Changed changed, QObject* parent);
  Fade(const Fade&) = delete;
  Fade& operator=(const Fade&) = delete;

  // Starts a move from the current value to `target`; the value reaches it exactly at the end.
  void FadeTo(double target);
  // Stops any move and sets the value at once.
  void JumpTo(double value);

  double Value() const { return m_value; }
  // Where the value is going, or where it stands when nothing moves.
  double Target() const { return m_target; }
  bool IsRunning() const { return m_animation.IsRunning(); }

 private:
  void step(double progress);

  Changed m_changed;
  double m_from;
  double m_target;
  double m_value;
  Animation m_animation;
};

}  // namespace mirolt::canvas
