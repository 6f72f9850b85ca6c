/*
 * Implements the object tree: ownership, activity, parenting, lookup, destruction and cloning. An
 * attached object is owned by its parent's child list or, at the top level, by its scene's root
 * list; Release and Attach move that ownership without running callbacks. Methods that change
 * activity therefore compare activeInHierarchy before and after, then call Lifecycle. Cloning
 * builds a detached tree, remaps its references through one process-wide hook, and only then
 * places and activates it.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

using detail::Lifecycle;

namespace {
// Null until SetCloneRemapHook is called; clones made before that skip the remapping step.
Object::RemapFn g_remap = nullptr;
}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(Lifecycle::NextInstanceId()), transform_(*this) {}

Object::~Object() {
  MarkDead();
  // Children first, so that no child outlives the parent it points at.
  children_.clear();
  components_.clear();
}

Object* Object::Create(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(std::move(name));
  Object* raw = o.get();
  raw->Attach(std::move(o), parent, parent ? nullptr : SceneManager::ActiveScene());
  return raw;
}

std::unique_ptr<Object> Object::CreateDetached(std::string name) { return std::make_unique<Object>(std::move(name)); }

// Sets either parent_ or scene_ and clears the other, which is why scene() has to climb to the
// root. With neither a parent nor a scene given, a new scene is created to own the object.
void Object::Attach(std::unique_ptr<Object> self, Object* parent, Scene* scene) {
  if (parent) {
    parent_ = parent;
    scene_ = nullptr;
    parent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    if (!scene) scene = SceneManager::CreateScene("Untitled");
    scene_ = scene;
    scene->roots_.push_back(std::move(self));
  }
  // The flag is cleared first so that MarkDirty finds it unset, whatever it held under the former
  // owner.
  transform_.dirty_ = false;
  transform_.MarkDirty();
}

std::unique_ptr<Object> Object::Release() {
  // The object's own child list stands in for "no owner"; it is never searched, and the address
  // comparison below turns it into a null result.
  auto& owner = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  if (&owner == &children_) return nullptr;
  auto it = std::find_if(owner.begin(), owner.end(), [this](const auto& p) { return p.get() == this; });
  if (it == owner.end()) return nullptr;
  // Ownership must leave the slot before the erase, or erasing would delete this object while its
  // method is still running.
  std::unique_ptr<Object> self = std::move(*it);
  owner.erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

void Object::DetachFromOwner() {
  std::unique_ptr<Object> self = Release();
  // `self` frees the tree here; a detached object (a template) is owned elsewhere.
}

void Object::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

bool Object::activeInHierarchy() const {
  const Object* o = this;
  for (; o->parent_; o = o->parent_)
    if (!o->activeSelf_) return false;
  // The loop stops short of the root, so the root's flag is tested here. A template has no scene
  // and counts as inactive even with its flags on.
  return o->activeSelf_ && o->scene_ != nullptr;
}

void Object::SetActive(bool active) {
  if (active == activeSelf_) return;
  // The flag alone does not decide whether callbacks run. Switching on a child of an inactive
  // parent leaves both readings false, so nothing is activated yet.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (!was && now) Lifecycle::Activate(*this);
  else if (was && !now) Lifecycle::Deactivate(*this);
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Scene* Object::scene() const {
  const Object* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

Object& Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_ && (parent || scene_)) return;
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    return;
  }
  // Scene, world pose and activity are read before Release, which clears the links they are
  // computed from.
  Scene* targetScene = parent ? nullptr : scene();
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  bool was = activeInHierarchy();
  std::unique_ptr<Object> self = Release();
  if (!self) return;  // a detached object's parent is set by its owner
  Attach(std::move(self), parent, targetScene);
  if (worldPositionStays) {
    transform_.SetPositionAndRotation(pos, rot);
    Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3(1);
    // Local scale is the old world scale divided by the new parent's, per axis: 6 under a parent
    // of 2 gives 3. A zero parent axis keeps the undivided value.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale(Vec3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)));
  }
  bool now = activeInHierarchy();
  if (!was && now) Lifecycle::Activate(*this);
  else if (was && !now) Lifecycle::Deactivate(*this);
}

size_t Object::siblingIndex() const {
  const auto& owner = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  for (size_t i = 0; i < owner.size(); ++i)
    if (owner[i].get() == this) return i;
  return 0;
}

void Object::SetSiblingIndex(size_t index) {
  auto& owner = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  if (&owner == &children_) return;
  size_t from = siblingIndex();
  // The index is the final position, counted after removal: moving A to 2 in A, B, C, D gives B,
  // C, A, D. Clamping to size - 1 keeps the insert valid once the list is one shorter.
  index = std::min(index, owner.size() - 1);
  if (from == index) return;
  auto self = std::move(owner[from]);
  owner.erase(owner.begin() + static_cast<std::ptrdiff_t>(from));
  owner.insert(owner.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Each path part takes the first child with that name and never backtracks: with two children
// called "Arm", "Arm/Hand" looks only in the first. An empty path gives null, and a trailing slash
// is ignored.
Object* Object::FindChild(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Object*>(cur);
}

Component* Object::AddComponent(std::unique_ptr<Component> component, Component::CloneFn clone) {
  Component* raw = component.get();
  // Owner, clone function and id are filled in before ComponentAdded, so the lifecycle code
  // receives a fully linked component. The pointer is dereferenced here and must not be null.
  raw->object_ = this;
  raw->clone_ = clone;
  raw->instanceId_ = Lifecycle::NextInstanceId();
  components_.push_back(std::move(component));
  Lifecycle::ComponentAdded(*raw);
  return raw;
}

bool Object::isDestroying() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->destroyPending_) return true;
  return false;
}

void Object::Destroy(Object* object, float delaySeconds) {
  if (object) Lifecycle::RequestDestroy(*object, delaySeconds);
}
void Object::Destroy(Component* component, float delaySeconds) {
  if (component) Lifecycle::RequestDestroy(*component, delaySeconds);
}
void Object::DestroyImmediate(Object* object) {
  if (object) Lifecycle::DestroyNow(*object);
}
void Object::DestroyImmediate(Component* component) {
  if (component) Lifecycle::DestroyNow(*component);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // The whole tree moves, even when the call names a deep descendant. Templates and trees already
  // in the persistent scene are left alone.
  Object& r = object->root();
  Scene* persistent = SceneManager::PersistentScene();
  if (r.scene_ == persistent || !r.scene_) return;
  std::unique_ptr<Object> self = r.Release();
  r.Attach(std::move(self), nullptr, persistent);
}

// Copies a subtree recursively and records each original with its copy in the map. Ids are new,
// and a pending destroy is not carried over. The returned root has no parent or scene.
std::unique_ptr<Object> Object::CloneTree(const Object& src,
                                          std::vector<std::pair<const Trackable*, Trackable*>>& map) {
  auto o = std::make_unique<Object>(src.name_);
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  o->transform_.localPosition_ = src.transform_.localPosition_;
  o->transform_.localRotation_ = src.transform_.localRotation_;
  o->transform_.localScale_ = src.transform_.localScale_;
  map.emplace_back(&src, o.get());
  for (const auto& c : src.components_) {
    // Null results from a missing clone function or a type that cannot be copy-constructed; that
    // component is skipped with a warning and the rest of the tree is still cloned.
    std::unique_ptr<Component> copy = c->clone_ ? c->clone_(*c) : nullptr;
    if (!copy) {
      Log::Warning("Instantiate: component " + c->kindName() + " on '" + src.name_ + "' cannot be copied");
      continue;
    }
    copy->object_ = o.get();
    copy->clone_ = c->clone_;
    copy->instanceId_ = Lifecycle::NextInstanceId();
    copy->order_ = copy->ExecutionOrder();
    map.emplace_back(c.get(), copy.get());
    o->components_.push_back(std::move(copy));
  }
  for (const auto& ch : src.children_) {
    auto child = CloneTree(*ch, map);
    child->parent_ = o.get();
    o->children_.push_back(std::move(child));
  }
  return o;
}

Object* Object::PlaceClone(std::unique_ptr<Object> tree, Object* parent, const Vec3* position, const Quat* rotation) {
  Object* raw = tree.get();
  raw->Attach(std::move(tree), parent, parent ? nullptr : SceneManager::ActiveScene());
  // The pose is set after attaching because it is a world pose, relative to the new parent's.
  // Activation comes last so that callbacks see the final place. The rotation must be given
  // whenever the position is.
  if (position) raw->transform_.SetPositionAndRotation(*position, *rotation);
  Lifecycle::Activate(*raw);
  return raw;
}

std::unique_ptr<Object> Object::CloneDetached(const Object& original) {
  std::vector<std::pair<const Trackable*, Trackable*>> map;
  auto tree = CloneTree(original, map);
  // Runs once the map covers the whole tree and before placement, so references are already
  // redirected when activation starts.
  if (g_remap) g_remap(*tree, map);
  return tree;
}

Object* Object::Instantiate(const Object& original, Object* parent) {
  return PlaceClone(CloneDetached(original), parent, nullptr, nullptr);
}

Object* Object::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
  return PlaceClone(CloneDetached(original), parent, &position, &rotation);
}

void Object::SetCloneRemapHook(RemapFn fn) { g_remap = fn; }

std::vector<Object*> Object::AllRoots() {
  std::vector<Object*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& r : s->roots_) out.push_back(r.get());
  return out;
}

// Searches depth first, so an object wins over its descendants of the same name. An inactive
// object hides its whole subtree, which makes activeSelf sufficient when starting from a root.
static Object* FindActive(Object* o, std::string_view name) {
  if (!o->activeSelf()) return nullptr;
  if (o->name() == name) return o;
  for (size_t i = 0; i < o->childCount(); ++i)
    if (Object* f = FindActive(o->child(i), name)) return f;
  return nullptr;
}

Object* Object::Find(std::string_view name) {
  for (Object* r : AllRoots())
    if (Object* f = FindActive(r, name)) return f;
  return nullptr;
}

}  // namespace engine
