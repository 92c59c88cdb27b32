/*
 * Parks a subscription in a child QObject, so deleting the owner also cancels it.
 */
#include "core/subscription_owner.h"

#include <QObject>

namespace mirolt::core {
namespace {

class SubscriptionHolder : public QObject {
 public:
  SubscriptionHolder(Subscription subscription, QObject* owner)
      : QObject(owner), m_subscription(std::move(subscription)) {}

 private:
  Subscription m_subscription;
};

}  // namespace

void TieToLifetime(QObject* owner, Subscription subscription) {
  // The parent deletes the holder. Qt requires both to belong to the same thread.
  new SubscriptionHolder(std::move(subscription), owner);
}

}  // namespace mirolt::core
