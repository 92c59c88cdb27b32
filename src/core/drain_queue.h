#pragma once

#include <algorithm>
#include <climits>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace mirolt::core {

// A queue shared between threads and emptied by at most `drainers` drainers at a time. Adding
// reports how many drainers the caller has to start (as many as there is work for, up to the
// bound, less those running); each drainer takes items until Take finds the queue empty, which
// also marks that drainer finished, so an item added after that starts the next one.
template <typename T>
class DrainQueue {
 public:
  explicit DrainQueue(int drainers = 1) : m_bound(drainers) {}

  // Adds one item; how many drainers the caller has to start (0 or 1).
  int Push(T item) {
    std::lock_guard lock(m_mutex);
    m_items.push_back(std::move(item));
    return startDrainers();
  }

  // Replaces every waiting item; how many drainers the caller has to start.
  int Replace(std::deque<T> items) {
    std::lock_guard lock(m_mutex);
    m_items = std::move(items);
    return startDrainers();
  }

  // The next item, or nothing once the queue is empty, after which the calling drainer stops.
  std::optional<T> Take() {
    std::lock_guard lock(m_mutex);
    if (m_items.empty()) {
      --m_running;
      return std::nullopt;
    }
    std::optional<T> next(std::move(m_items.front()));
    m_items.pop_front();
    return next;
  }

 private:
  int startDrainers() {
    const int wanted = std::min(m_bound, static_cast<int>(std::min<size_t>(m_items.size(), INT_MAX)));
    const int started = std::max(0, wanted - m_running);
    m_running += started;
    return started;
  }

  const int m_bound;
  std::mutex m_mutex;
  std::deque<T> m_items;
  int m_running = 0;
};

}  // namespace mirolt::core
