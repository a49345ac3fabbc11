// One event with several listeners: each subsystem subscribes on its own, so the order in which
// they are connected does not matter (no hook wraps another one).
//
// Signal<void(Args...)> calls every subscriber. Signal<bool(Args...)> is a filter: it calls every
// subscriber too and returns true when any of them returned true (the event was consumed), so one
// subscriber consuming an event never hides it from the others.
//
// Subscribers are connected while the front end is put together, not while the signal runs. The
// signal owns copies of them (no handles, no disconnection: a subscriber lives as long as the
// signal it subscribed to).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace tv {

template <class Signature>
class Signal;

template <class R, class... Args>
class Signal<R(Args...)> {
  static_assert(std::is_void_v<R> || std::is_same_v<R, bool>,
                "a signal notifies (void) or filters (bool)");

 public:
  using Slot = std::function<R(Args...)>;

  void Subscribe(Slot slot) {
    if (slot) slots_.push_back(std::move(slot));
  }

  R operator()(Args... args) const {
    if constexpr (std::is_void_v<R>) {
      for (const Slot& slot : slots_) slot(args...);
    } else {
      bool consumed = false;
      for (const Slot& slot : slots_) consumed = slot(args...) || consumed;
      return consumed;
    }
  }

  // True when somebody listens.
  explicit operator bool() const { return !slots_.empty(); }
  size_t Subscribers() const { return slots_.size(); }

 private:
  std::vector<Slot> slots_;
};

}  // namespace tv
