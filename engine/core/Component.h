#pragma once
// Base of every component. Callbacks, in lifecycle order: creation, enable, first frame, per
// frame, late frame, per physics step, contact and trigger notifications, joint break, disable,
// teardown. Creation runs when the object is first active in the hierarchy; disable always
// precedes teardown.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Contact;

namespace detail {
class Lifecycle;
class UpdateList;
}

class Component : public Trackable {
 public:
  Component() = default;
  /// A copy is a fresh, unattached component with the same designer state.
  Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;

  /// The designer's enabled flag; callbacks run only while it is set and the object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }
  /// True between a Destroy request and the end of the frame that carries it out.
  bool isDestroying() const { return destroyPending_; }

  /// Kinds with a lower order are set up and updated first (default 0).
  virtual int ExecutionOrder() const { return 0; }
  /// The registered kind name (or the C++ type name when the kind is not registered).
  std::string kindName() const;
  uint64_t instanceId() const { return instanceId_; }

  // Set-up and update callbacks. The per-frame, late and per-step defaults take the component
  // off their update list the first time they run, so kinds that do not override them cost
  // nothing per frame.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFrame();
  virtual void OnLateFrame();
  virtual void OnStep();

  // Physics notifications (see engine/physics). `Contact` describes the other collider.
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactExit(const Contact&) {}
  virtual void OnTriggerBegin(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// A joint on this object broke; `force` is the force (N) that broke it.
  virtual void OnJointBreak(float) {}

  virtual void OnDisable() {}
  virtual void OnTeardown() {}

  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

 private:
  friend class Object;
  friend class detail::Lifecycle;
  friend class detail::UpdateList;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  int order_ = 0;
  uint64_t seq_ = 0;
  uint64_t instanceId_ = 0;
  int slots_[4] = {-1, -1, -1, -1};
  CloneFn clone_ = nullptr;
};

}  // namespace engine
