#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The callbacks a widget calls when something happens to it: a click, a
// press, a release, a new value. Listeners run in the order they were added.
// A listener may add or remove listeners of the same event while it runs:
// additions are called from the next Invoke on, a removal of all listeners
// takes effect when the running Invoke returns.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() {
    if (invoking_ > 0)
      clearPending_ = true;
    else
      listeners_.clear();
  }
  std::size_t listenerCount() const { return clearPending_ ? 0 : listeners_.size(); }

  void Invoke(Args... args) {
    if (clearPending_) return;
    ++invoking_;
    const std::size_t n = listeners_.size();  // listeners added meanwhile wait for the next call
    for (std::size_t i = 0; i < n && !clearPending_; ++i) listeners_[i](args...);
    if (--invoking_ == 0 && clearPending_) {
      listeners_.clear();
      clearPending_ = false;
    }
  }

 private:
  std::vector<Listener> listeners_;
  int invoking_ = 0;           // nesting depth of running Invoke calls
  bool clearPending_ = false;  // RemoveAllListeners was asked for while invoking
};
