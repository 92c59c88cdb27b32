#pragma once

#include "core/dispatch.h"
#include "core/subscription.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace mirolt::core {

using BindingListener = std::function<void()>;

namespace detail {

// The listener list shared by the bindings: readable and writable from any thread, listeners
// are always called on the UI thread through RunOnUi. A listener cancelled before a queued call
// runs is not called.
class ListenerList {
 public:
  // Adds a listener and notifies it once, as a new observer learns the current value.
  Subscription Add(BindingListener listener) {
    auto [subscription, added] = m_listeners.AddSlot(std::move(listener));
    RunOnUi([added] { added->Call(); });
    return subscription;
  }

  void NotifyAll() const {
    for (auto& listener : m_listeners.Snapshot()) RunOnUi([listener] { listener->Call(); });
  }

  size_t Count() const { return m_listeners.Count(); }

 private:
  ListenerSet<> m_listeners;
};

}  // namespace detail

// An observable list of values. Listeners hear about every change of its content.
template <typename T>
class ObservableList {
 public:
  std::vector<T> Get() const {
    std::lock_guard lock(m_mutex);
    return m_items;
  }

  size_t Length() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
  }

  // Replaces the content; listeners are notified only when it differs from the old content.
  void Set(std::vector<T> items) {
    {
      std::lock_guard lock(m_mutex);
      if (items == m_items) return;
      m_items = std::move(items);
    }
    m_listeners.NotifyAll();
  }

  Subscription AddListener(BindingListener listener) { return m_listeners.Add(std::move(listener)); }
  size_t ListenerCount() const { return m_listeners.Count(); }

 private:
  mutable std::mutex m_mutex;
  std::vector<T> m_items;
  detail::ListenerList m_listeners;
};

// An observable map from keys to values. Listeners hear about every stored or deleted entry.
template <typename K, typename V>
class ObservableMap {
 public:
  std::optional<V> GetValue(const K& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_items.find(key);
    if (it == m_items.end()) return std::nullopt;
    return it->second;
  }

  bool Contains(const K& key) const {
    std::lock_guard lock(m_mutex);
    return m_items.contains(key);
  }

  void SetValue(const K& key, V value) {
    {
      std::lock_guard lock(m_mutex);
      m_items.insert_or_assign(key, std::move(value));
    }
    m_listeners.NotifyAll();
  }

  void Delete(const K& key) {
    {
      std::lock_guard lock(m_mutex);
      if (m_items.erase(key) == 0) return;
    }
    m_listeners.NotifyAll();
  }

  std::vector<K> Keys() const {
    std::lock_guard lock(m_mutex);
    std::vector<K> keys;
    keys.reserve(m_items.size());
    for (const auto& [key, value] : m_items) keys.push_back(key);
    return keys;
  }

  size_t Size() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
  }

  Subscription AddListener(BindingListener listener) { return m_listeners.Add(std::move(listener)); }
  size_t ListenerCount() const { return m_listeners.Count(); }

 private:
  mutable std::mutex m_mutex;
  std::map<K, V> m_items;
  detail::ListenerList m_listeners;
};

}  // namespace mirolt::core
