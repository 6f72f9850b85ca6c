#pragma once
// A scene object: a name, a tag, a layer, an own active flag, a transform, components and
// children. Objects own their children; a scene owns its root objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
class Lifecycle;
}

class Object : public Trackable {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// A new active object at the top level of the active scene, or under `parent`.
  static Object* Create(std::string name = "Object", Object* parent = nullptr);
  /// An object outside every scene (a template): it never receives callbacks.
  static std::unique_ptr<Object> CreateDetached(std::string name = "Object");

  // Identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  uint64_t instanceId() const { return instanceId_; }

  // Activity
  bool activeSelf() const { return activeSelf_; }
  /// Active itself, every ancestor active, and in a scene.
  bool activeInHierarchy() const;
  /// Switching on sets up (creation, enable) the subtree synchronously, in execution order.
  void SetActive(bool active);

  // Tree
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  /// Moves this object under `parent` (none: the top level of its scene). Keeps the world pose
  /// when `worldPositionStays`, else keeps the local values. Refuses a cycle.
  void SetParent(Object* parent, bool worldPositionStays = true);
  size_t siblingIndex() const;
  void SetSiblingIndex(size_t index);
  /// Direct child by name, or a descendant by a "a/b/c" path.
  Object* FindChild(std::string_view path) const;
  bool IsChildOf(const Object* ancestor) const;
  Scene* scene() const;
  Object& root();

  // Components
  template <class T, class... A>
  T* AddComponent(A&&... args);
  /// Attaches an already constructed component (the registry creates kinds by name).
  Component* AddComponent(std::unique_ptr<Component> component, Component::CloneFn clone);
  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
  template <class T>
  std::vector<T*> GetComponents() const;
  /// First on this object or a descendant, pre-order; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// First on this object or an ancestor, nearest first.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// True between a Destroy request (on it or an ancestor) and the end of that frame.
  bool isDestroying() const;

  // Lifetime, on objects and components alike
  /// Takes effect at the end of the frame, or after `delaySeconds` of scaled time.
  static void Destroy(Object* object, float delaySeconds = 0);
  static void Destroy(Component* component, float delaySeconds = 0);
  /// At once, with disable and teardown run (edit-time tools and a few run-time cases).
  static void DestroyImmediate(Object* object);
  static void DestroyImmediate(Component* component);
  /// Moves a top-level object (with its tree) to the scene that survives scene loads.
  static void DontDestroyOnLoad(Object* object);

  /// A copy of `original`'s tree under `parent` (none: the active scene), local pose kept.
  static Object* Instantiate(const Object& original, Object* parent = nullptr);
  /// A copy at a world pose.
  static Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
  /// A copy that stays outside every scene (for templates built from other templates).
  static std::unique_ptr<Object> CloneDetached(const Object& original);

  /// First active object named `name` in the loaded scenes.
  static Object* Find(std::string_view name);
  /// First component of kind T in the loaded scenes.
  template <class T>
  static T* FindComponent(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindComponents(bool includeInactive = false);

  /// Called after every clone with the map from original to copy (objects and components), so
  /// that references inside the tree can follow the copy. The data layer installs it.
  using RemapFn = void (*)(Object& cloneRoot,
                           const std::vector<std::pair<const Trackable*, Trackable*>>& map);
  static void SetCloneRemapHook(RemapFn fn);

 private:
  friend class Scene;
  friend class detail::Lifecycle;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c);
  static std::vector<Object*> AllRoots();
  /// Takes this object out of its parent or scene and frees it.
  void DetachFromOwner();
  std::unique_ptr<Object> Release();
  void RemoveComponent(Component* c);
  void Attach(std::unique_ptr<Object> self, Object* parent, Scene* scene);
  static std::unique_ptr<Object> CloneTree(const Object& src,
                                           std::vector<std::pair<const Trackable*, Trackable*>>& map);
  static Object* PlaceClone(std::unique_ptr<Object> tree, Object* parent, const Vec3* position, const Quat* rotation);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool tearingDown_ = false;
  uint64_t instanceId_;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on top-level objects only
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
};

template <class T>
std::unique_ptr<Component> Object::CloneAs(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(c));
  } else {
    return nullptr;
  }
}

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  AddComponent(std::move(c), &Object::CloneAs<T>);
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& ch : children_) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
  for (const Object* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Object::FindComponent(bool includeInactive) {
  for (Object* r : AllRoots())
    if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindComponents(bool includeInactive) {
  std::vector<T*> out;
  for (Object* r : AllRoots()) r->CollectInChildren(out, includeInactive, false);
  return out;
}

}  // namespace engine
