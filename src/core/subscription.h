#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace mirolt::core {

// A listener's registration. Destroying (or cancelling) it removes the listener from its list, so
// a widget that keeps its subscriptions as members stops listening when it goes away. Move-only;
// outliving the list it came from is harmless.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      m_cancel = std::exchange(other.m_cancel, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Cancel(); }

  void Cancel() {
    if (auto cancel = std::exchange(m_cancel, nullptr)) cancel();
  }

 private:
  std::function<void()> m_cancel;
};

// A list of listeners taking Args, safe to add to, cancel from and notify from any thread.
// Listeners are called in registration order on the notifying thread; one cancelled while a
// notification runs (even by an earlier listener of the same round) is not called afterwards.
template <typename... Args>
class ListenerSet {
 public:
  using Listener = std::function<void(Args...)>;

  // One registration: the listener and whether it is still subscribed. Kept alive by a
  // notification in flight, so a listener may cancel itself while it runs.
  class Slot {
   public:
    explicit Slot(Listener listener) : m_listener(std::move(listener)) {}
    template <typename... CallArgs>
    void Call(CallArgs&&... args) const {
      if (m_live.load(std::memory_order_acquire)) m_listener(std::forward<CallArgs>(args)...);
    }

   private:
    friend class ListenerSet;
    Listener m_listener;
    std::atomic<bool> m_live = true;
  };
  using SlotPtr = std::shared_ptr<const Slot>;

  Subscription Add(Listener listener) { return AddSlot(std::move(listener)).first; }

  // Add, also giving the new registration, for a caller that calls it once right away.
  std::pair<Subscription, SlotPtr> AddSlot(Listener listener) {
    auto slot = std::make_shared<Slot>(std::move(listener));
    {
      std::lock_guard lock(m_state->mutex);
      m_state->entries.push_back(slot);
    }
    Subscription subscription([weakState = std::weak_ptr<State>(m_state), weakSlot = std::weak_ptr<Slot>(slot)] {
      auto slot = weakSlot.lock();
      if (!slot) return;
      slot->m_live.store(false, std::memory_order_release);
      if (auto state = weakState.lock()) {
        std::lock_guard lock(state->mutex);
        std::erase(state->entries, slot);
      }
    });
    return {std::move(subscription), std::move(slot)};
  }

  // The listeners subscribed now, for a caller that calls them later or elsewhere (Slot::Call
  // skips those cancelled in between).
  std::vector<SlotPtr> Snapshot() const {
    std::lock_guard lock(m_state->mutex);
    return {m_state->entries.begin(), m_state->entries.end()};
  }

  // A listener may add further listeners; they hear from the next notification on.
  template <typename... CallArgs>
  void NotifyAll(const CallArgs&... args) const {
    for (const auto& slot : Snapshot()) slot->Call(args...);
  }

  // Unsubscribes every listener; their subscriptions become empty.
  void Clear() {
    std::vector<std::shared_ptr<Slot>> dropped;
    {
      std::lock_guard lock(m_state->mutex);
      dropped.swap(m_state->entries);
    }
    for (auto& slot : dropped) slot->m_live.store(false, std::memory_order_release);
  }

  size_t Count() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->entries.size();
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Slot>> entries;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace mirolt::core
