#pragma once

#include "core/dispatch.h"

#include <functional>
#include <memory>
#include <utility>

namespace mirolt::core {

// A call to run on the UI thread in a later turn, once however often it is asked for before it
// runs: for work that several changes in one turn ask for (a rebuild, the next slice of a job).
// It never runs once its owner has let it go. UI thread.
class LaterOnce {
 public:
  LaterOnce() = default;
  explicit LaterOnce(std::function<void()> fn) : m_state(std::make_shared<State>(State{std::move(fn)})) {}

  // Queues the call unless it is queued already.
  void Ask() {
    if (!m_state || m_state->queued) return;
    m_state->queued = true;
    RunOnUi([weak = std::weak_ptr<State>(m_state)] {
      // Held for the call: the call may let its owner, and with it this object, go.
      const std::shared_ptr<State> state = weak.lock();
      if (!state) return;
      state->queued = false;
      state->fn();
    });
  }

  // Whether the call is queued and has not run yet.
  bool Pending() const { return m_state && m_state->queued; }

 private:
  struct State {
    std::function<void()> fn;
    bool queued = false;
  };
  std::shared_ptr<State> m_state;
};

}  // namespace mirolt::core
