#pragma once
// Multicast events: duplicates kept and run in subscription order; removal by identity
// (target + function) removes one copy, the last added; a raise runs the list as it stood when
// the raise began; a listener whose owner has been destroyed is skipped and dropped; an
// exception thrown by a listener is logged and the raise goes on with the next one.
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/ErrorBoundary.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = Delegate<Args...>;

  Event() = default;
  // Copying an event would duplicate subscriptions silently; an event has one owner.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Add(Listener listener) {
    if (!listener) return;
    Mutable();
    list_->push_back(std::move(listener));
  }
  /// Removes the last entry equal to `listener`; nothing when there is none.
  void Remove(const Listener& listener) {
    if (!list_) return;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == listener) {
        Mutable();
        list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Add(Listener(target, method));
  }
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    Remove(Listener(target, method));
  }
  /// A callable owned by `owner` (dropped with it), removable by (`owner`, `key`).
  void Add(const Trackable* owner, const void* key, typename Listener::Fn fn) {
    Add(Listener(owner, key, std::move(fn)));
  }
  void Remove(const Trackable* owner, const void* key) { Remove(Listener(owner, key, {})); }

  /// Removes every entry whose target is `target`.
  void RemoveAll(const void* target) {
    if (!list_) return;
    Mutable();
    std::erase_if(*list_, [target](const Listener& l) { return l.target() == target; });
  }

  void Clear() { list_.reset(); }
  void Swap(Event& other) { list_.swap(other.list_); }

  /// Entries, those of destroyed owners included until the next raise.
  size_t Count() const { return list_ ? list_->size() : 0; }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) {
    if (!list_ || list_->empty()) return;
    // Holding the list keeps it as it stood; a change during the raise copies it first.
    std::shared_ptr<std::vector<Listener>> snapshot = list_;
    bool dead = false;
    for (const Listener& l : *snapshot) {
      if (!l.alive()) {
        dead = true;
        continue;
      }
      Guard("event listener", [&] { l(args...); });
    }
    if (dead && list_) {
      Mutable();
      std::erase_if(*list_, [](const Listener& l) { return !l.alive(); });
    }
  }

 private:
  void Mutable() {
    if (!list_) list_ = std::make_shared<std::vector<Listener>>();
    else if (list_.use_count() > 1) list_ = std::make_shared<std::vector<Listener>>(*list_);
  }

  std::shared_ptr<std::vector<Listener>> list_;
};

}  // namespace engine
