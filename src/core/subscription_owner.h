#pragma once

#include "core/subscription.h"

class QObject;

namespace mirolt::core {

// Keeps `subscription` until `owner` is destroyed, for an object that listens for its whole life
// but has no member to hold the subscription.
void TieToLifetime(QObject* owner, Subscription subscription);

}  // namespace mirolt::core
