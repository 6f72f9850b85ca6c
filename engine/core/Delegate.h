#pragma once
// One callable with an identity and an optional owner. Two delegates are equal when they call
// the same function on the same target; a lambda without a key is equal only to its copies.
// A delegate whose owner (a scene object or component) has been destroyed is dead.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class Delegate {
 public:
  using Fn = std::function<void(Args...)>;

  Delegate() = default;

  /// `method` of `target`; a trackable target owns the delegate.
  template <class T>
  Delegate(T* target, void (T::*method)(Args...)) : target_(target), key_(KeyOf(method)) {
    fn_ = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
    if constexpr (std::is_base_of_v<Trackable, T>) owner_ = target->lifeToken();
  }

  Delegate(void (*fn)(Args...)) : key_(KeyOf(fn)), fn_(fn) {}

  /// A callable identified by (`owner`, `key`); a null key is a key like any other.
  Delegate(const Trackable* owner, const void* key, Fn fn) : target_(owner), key_(KeyOf(key)), fn_(std::move(fn)) {
    if (owner) owner_ = owner->lifeToken();
  }
  /// A callable owned by `owner`, equal only to its copies.
  Delegate(const Trackable* owner, Fn fn) : target_(owner), key_(UniqueKey()), fn_(std::move(fn)) {
    if (owner) owner_ = owner->lifeToken();
  }

  /// Any other callable, with no owner.
  template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
  Delegate(F f) : key_(UniqueKey()), fn_(std::move(f)) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  /// False once the owner has been destroyed.
  bool alive() const { return !owner_ || owner_->alive; }
  bool hasOwner() const { return static_cast<bool>(owner_); }
  const void* target() const { return target_; }

  void operator()(Args... args) const {
    if (fn_ && alive()) fn_(args...);
  }

  bool operator==(const Delegate& o) const { return target_ == o.target_ && key_ == o.key_; }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class P>
  static Key KeyOf(P p) {
    static_assert(sizeof(P) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &p, sizeof(P));
    return k;
  }
  static Key UniqueKey() {
    static std::atomic<uint64_t> next{1};
    uint64_t id = next++;
    Key k{};
    std::memcpy(k.data() + sizeof(void*), &id, sizeof(id) < sizeof(void*) ? sizeof(id) : sizeof(void*));
    k[0] = 0xA5;  // never the bytes of a real function pointer with a zero second word
    return k;
  }

  const void* target_ = nullptr;
  Key key_{};
  Fn fn_;
  std::shared_ptr<LifeToken> owner_;
};

}  // namespace engine
