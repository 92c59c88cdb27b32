#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace mirolt::core {

// A queue shared between threads and emptied by one drainer at a time. Adding reports whether
// a drainer has to be started (none is running and there is work); the drainer takes items until
// Take finds the queue empty, which also marks it finished, so an item added after that starts
// the next one.
template <typename T>
class DrainQueue {
 public:
  // Adds one item; whether the caller has to start a drainer.
  bool Push(T item) {
    std::lock_guard lock(m_mutex);
    m_items.push_back(std::move(item));
    return startDrainer();
  }

  // Replaces every waiting item; whether the caller has to start a drainer.
  bool Replace(std::deque<T> items) {
    std::lock_guard lock(m_mutex);
    m_items = std::move(items);
    return startDrainer();
  }

  // The next item, or nothing once the queue is empty, after which the drainer stops.
  std::optional<T> Take() {
    std::lock_guard lock(m_mutex);
    if (m_items.empty()) {
      m_draining = false;
      return std::nullopt;
    }
    std::optional<T> next(std::move(m_items.front()));
    m_items.pop_front();
    return next;
  }

 private:
  bool startDrainer() {
    if (m_draining || m_items.empty()) return false;
    m_draining = true;
    return true;
  }

  std::mutex m_mutex;
  std::deque<T> m_items;
  bool m_draining = false;
};

}  // namespace mirolt::core
