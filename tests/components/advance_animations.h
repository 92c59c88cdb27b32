#pragma once

#include <QAbstractAnimation>
#include <QVariantAnimation>

#include <algorithm>

namespace mirolt::test {

// Moves every running animation owned (directly or not) by `owner` on by `ms`, as if that much
// time had passed. Tests that run no event loop thus read an animation's value at an exact
// moment; an animation moved to its end finishes as it would on its own.
inline void AdvanceAnimations(QObject& owner, int ms) {
  for (QVariantAnimation* animation : owner.findChildren<QVariantAnimation*>()) {
    if (animation->state() != QAbstractAnimation::Running) continue;
    animation->setCurrentTime(std::min(animation->currentTime() + ms, animation->duration()));
  }
}

}  // namespace mirolt::test
