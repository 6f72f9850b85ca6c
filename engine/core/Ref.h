#pragma once
// Weak handles: every stored reference to a scene object or component is a Ref, which reads as
// none once its target is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Shared flag that outlives its owner and tells whether the owner still exists.
struct LifeToken {
  bool alive = true;
};

/// Base of everything a Ref can point at. Copies get a token of their own.
class Trackable {
 public:
  Trackable() : token_(std::make_shared<LifeToken>()) {}
  Trackable(const Trackable&) : token_(std::make_shared<LifeToken>()) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { token_->alive = false; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = target->lifeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  /// The target, or nullptr once it has been destroyed.
  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() {
    token_.reset();
    ptr_ = nullptr;
  }

  /// Two handles are equal when they name the same target (both none also counts as equal).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  /// The address this handle was made from, alive or not (for identity keys only).
  const T* address() const { return ptr_; }

 private:
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

/// Dynamic cast between handle types; none when the target is gone or of another kind.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& r) {
  return Ref<To>(dynamic_cast<To*>(r.get()));
}

}  // namespace engine
