/*
 * Drives component callbacks from creation to teardown and keeps four ordered update lists in one
 * process-wide state. Activation gathers a tree's components, sorts them, then creates and enables
 * each; enabling puts a component on the lists that the Run steps walk. Destroy requests are
 * queued until FlushDestroyed disables, tears down and frees their targets. Any callback may
 * destroy or deactivate other components, so work lists hold Refs and are checked again before
 * each use, while the update lists hold raw pointers and must be left before a component is freed.
 */
#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine::detail {

// Components on one of the per-frame, late, per-step or first-frame lists, kept sorted by
// (execution order, set-up sequence). Removal leaves a hole that is compacted after the pass,
// and additions wait until the next pass, so a pass never sees the list change under it.
class UpdateList {
 public:
  // A component's slot is -1 when off the list, kPending while it waits to be merged, and
  // otherwise its index in items_.
  static constexpr int kPending = -2;
  explicit UpdateList(int slot) : slot_(slot) {}

  void Add(Component* c) {
    if (c->slots_[slot_] != -1) return;
    c->slots_[slot_] = kPending;
    pending_.push_back(c);
  }

  void Remove(Component* c) {
    int s = c->slots_[slot_];
    if (s == -1) return;
    if (s == kPending) {
      auto it = std::find(pending_.begin(), pending_.end(), c);
      if (it != pending_.end()) pending_.erase(it);
    } else {
      // Blanking the entry instead of erasing it keeps the other components' stored indexes right,
      // even in the middle of a pass.
      items_[static_cast<size_t>(s)].c = nullptr;
      ++holes_;
    }
    c->slots_[slot_] = -1;
  }

  template <class F>
  void Run(F&& f) {
    Merge();
    // Add only touches pending_, so a component added during the pass is first called in the next
    // one.
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
      if (Component* c = items_[i].c) f(c);
    }
    Compact();
  }

  // Five entries with one hole and two pending count as 6.
  size_t Count() const { return items_.size() - holes_ + pending_.size(); }

  void Clear() {
    for (auto& e : items_)
      if (e.c) e.c->slots_[slot_] = -1;
    for (auto* c : pending_) c->slots_[slot_] = -1;
    items_.clear();
    pending_.clear();
    holes_ = 0;
  }

 private:
  // Holds the sort key as it was at merge time, so a later change to the component's order doesn't
  // move an entry already listed.
  struct Entry {
    Component* c;
    int order;
    uint64_t seq;
  };

  void Merge() {
    if (pending_.empty()) return;
    // Holes must go first, because Reslot dereferences every entry. Its renumbering is skipped
    // here since the sort below changes the indexes again.
    Compact(true);
    for (Component* c : pending_) items_.push_back({c, c->order_, c->seq_});
    pending_.clear();
    std::stable_sort(items_.begin(), items_.end(), [](const Entry& a, const Entry& b) {
      return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    Reslot();
  }

  void Compact(bool skipReslot = false) {
    if (holes_ == 0) return;
    std::erase_if(items_, [](const Entry& e) { return e.c == nullptr; });
    holes_ = 0;
    if (!skipReslot) Reslot();
  }

  void Reslot() {
    for (size_t i = 0; i < items_.size(); ++i) items_[i].c->slots_[slot_] = static_cast<int>(i);
  }

  int slot_;
  std::vector<Entry> items_;
  std::vector<Component*> pending_;
  size_t holes_ = 0;
};

namespace {

// One of the two references is set, depending on which RequestDestroy queued the entry; the other
// stays empty.
struct DelayedDestroy {
  Ref<Object> object;
  Ref<Component> component;
  float remaining;
};

struct State {
  // Indexed by Lifecycle::List, so the positions and slot numbers must match that enum.
  UpdateList lists[4] = {UpdateList(0), UpdateList(1), UpdateList(2), UpdateList(3)};
  std::vector<Ref<Object>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  std::vector<DelayedDestroy> delayed;
  uint64_t nextSeq = 1;
};

State& S() {
  static State s;
  return s;
}

uint64_t g_nextInstanceId = 1;

// Calls one lifecycle callback inside the error boundary. The description is built only when
// the callback throws, so the per-frame path allocates nothing.
template <class F>
void Call(Component* c, const char* callback, F&& f) {
  // Taken before the callback, which may destroy the component; the token then tells whether
  // Describe can still read it.
  std::shared_ptr<LifeToken> token = c->lifeToken();
  try {
    f();
  } catch (const std::exception& e) {
    ReportCallbackFailure(token->alive ? Lifecycle::Describe(*c) + " " + callback : std::string(callback), e.what());
  } catch (...) {
    ReportCallbackFailure(token->alive ? Lifecycle::Describe(*c) + " " + callback : std::string(callback),
                          "unknown exception");
  }
}

// Stops at an inactive object and skips its whole subtree. It looks only at each object's own
// flag, so the caller must first check that the root is active in the hierarchy.
void GatherActive(Object& o, std::vector<Ref<Component>>& out) {
  if (!o.activeSelf()) return;
  for (const auto& c : o.components()) out.emplace_back(c.get());
  for (size_t i = 0; i < o.childCount(); ++i) GatherActive(*o.child(i), out);
}

// Ignores active flags, because deactivation and teardown must also reach objects that are already
// inactive.
void GatherAll(Object& o, std::vector<Ref<Component>>& out) {
  for (const auto& c : o.components()) out.emplace_back(c.get());
  for (size_t i = 0; i < o.childCount(); ++i) GatherAll(*o.child(i), out);
}

// Dereferences every Ref, so it must run before any callback can free one. Equal orders keep tree
// order, parents before children.
void SortByOrder(std::vector<Ref<Component>>& v) {
  std::stable_sort(v.begin(), v.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
  });
}

void RemoveFromLists(Component& c) {
  for (auto& l : S().lists) l.Remove(&c);
}

}  // namespace

std::string Lifecycle::Describe(const Component& c) {
  return c.kindName() + " on '" + c.object().name() + "'";
}

uint64_t Lifecycle::NextInstanceId() { return g_nextInstanceId++; }

size_t Lifecycle::UpdateCount(List list) { return S().lists[list].Count(); }

// The flag is set before the callback, so an activation triggered inside OnCreate doesn't create
// the component again.
void Lifecycle::CreateOne(Component* c) {
  c->created_ = true;
  c->seq_ = S().nextSeq++;
  Call(c, "creation", [c] { c->OnCreate(); });
}

// Flag and lists are updated before OnEnable, so a component that disables itself there is taken
// off them properly. The first three lists are frame, late and step; the start list is joined only
// until OnStart has run.
void Lifecycle::EnableOne(Component* c) {
  c->enabledCalled_ = true;
  for (int l = 0; l < 3; ++l) S().lists[l].Add(c);
  if (!c->started_) S().lists[kStart].Add(c);
  Call(c, "enable", [c] { c->OnEnable(); });
}

// Also leaves the start list; if OnStart hasn't run yet, the next enable puts the component back
// on it.
void Lifecycle::DisableOne(Component* c) {
  c->enabledCalled_ = false;
  RemoveFromLists(*c);
  Call(c, "disable", [c] { c->OnDisable(); });
}

void Lifecycle::TeardownOne(Component* c) {
  c->created_ = false;  // teardown runs once
  RemoveFromLists(*c);
  Call(c, "teardown", [c] { c->OnTeardown(); });
}

void Lifecycle::Activate(Object& root) { Activate(std::vector<Object*>{&root}); }

void Lifecycle::Activate(const std::vector<Object*>& roots) {
  std::vector<Ref<Component>> todo;
  for (Object* root : roots)
    if (root && root->activeInHierarchy()) GatherActive(*root, todo);
  if (todo.empty()) return;
  // Drops components awaiting destruction and those with nothing left to do: already created, and
  // either enabled or switched off.
  std::erase_if(todo, [](const Ref<Component>& r) {
    const Component* c = r.get();
    return c->destroyPending_ || (c->created_ && (c->enabledCalled_ || !c->enabled_));
  });
  SortByOrder(todo);
  for (const Ref<Component>& r : todo) {
    Component* c = r.get();
    if (!c || !c->object_->activeInHierarchy()) continue;
    if (!c->created_) {
      CreateOne(c);
      c = r.get();  // creation may destroy its own object at once
      if (!c || !c->object_->activeInHierarchy()) continue;
    }
    if (c->enabled_ && !c->enabledCalled_) EnableOne(c);
  }
}

// The active state must have changed before this call, since components still active in the
// hierarchy are filtered out.
void Lifecycle::Deactivate(Object& root) {
  std::vector<Ref<Component>> todo;
  GatherAll(root, todo);
  std::erase_if(todo, [](const Ref<Component>& r) {
    return !r->enabledCalled_ || r->object_->activeInHierarchy();
  });
  SortByOrder(todo);
  for (const Ref<Component>& r : todo) {
    Component* c = r.get();
    if (c && c->enabledCalled_ && !c->object_->activeInHierarchy()) DisableOne(c);
  }
}

void Lifecycle::ComponentAdded(Component& c) {
  // Stored even when the object is inactive, because Merge reads it after a later activation.
  c.order_ = c.ExecutionOrder();
  if (!c.object_->activeInHierarchy()) return;
  Ref<Component> r(&c);
  CreateOne(&c);
  Component* p = r.get();
  if (p && p->enabled_ && !p->enabledCalled_ && p->object_->activeInHierarchy()) EnableOne(p);
}

// On an inactive object only the wish is recorded, and Activate acts on it later.
void Lifecycle::SetEnabled(Component& c, bool enabled) {
  c.enabled_ = enabled;
  if (enabled && !c.enabledCalled_ && c.created_ && c.object_->activeInHierarchy()) EnableOne(&c);
  else if (!enabled && c.enabledCalled_) DisableOne(&c);
}

void Lifecycle::DropFromList(Component& c, List list) { S().lists[list].Remove(&c); }

void Lifecycle::RequestDestroy(Object& o, float delay) {
  // A delayed request doesn't mark the object as pending, so until the time runs out it behaves as
  // before and can still be destroyed sooner.
  if (delay > 0) {
    S().delayed.push_back({Ref<Object>(&o), {}, delay});
    return;
  }
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  S().destroyObjects.emplace_back(&o);
}

void Lifecycle::RequestDestroy(Component& c, float delay) {
  if (delay > 0) {
    S().delayed.push_back({{}, Ref<Component>(&c), delay});
    return;
  }
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  S().destroyComponents.emplace_back(&c);
}

void Lifecycle::DestroyNow(Object& o) {
  // A teardown callback that destroys the same object again ends here instead of starting a second
  // teardown.
  if (o.tearingDown_) return;
  TeardownTree(o);
}

void Lifecycle::TeardownTree(Object& root) {
  Ref<Object> rootRef(&root);
  root.tearingDown_ = true;
  std::vector<Ref<Component>> comps;
  GatherAll(root, comps);
  // The whole tree is disabled before the first teardown, so no OnDisable in it follows a
  // sibling's OnTeardown.
  for (const Ref<Component>& ref : comps)
    if (Component* c = ref.get(); c && c->enabledCalled_) DisableOne(c);
  for (const Ref<Component>& ref : comps)
    if (Component* c = ref.get(); c && c->created_) TeardownOne(c);
  Object* o = rootRef.get();
  if (!o) return;  // a teardown freed it already
  // Teardowns may have added components or children; none of them runs a callback any more.
  std::vector<Ref<Component>> left;
  GatherAll(*o, left);
  // The update lists hold raw pointers, which would dangle once the tree is freed.
  for (const Ref<Component>& ref : left) RemoveFromLists(*ref);
  o->DetachFromOwner();  // frees the tree
}

void Lifecycle::DestroyNow(Component& c) {
  Ref<Component> ref(&c);
  if (c.enabledCalled_) DisableOne(&c);
  Component* p = ref.get();
  if (p && p->created_) TeardownOne(p);
  if ((p = ref.get())) {
    RemoveFromLists(*p);
    p->object_->RemoveComponent(p);
  }
}

void Lifecycle::FlushDestroyed() {
  State& s = S();
  const float dt = Time::deltaTime();
  // The index advances only when nothing is erased. With 0.03 s left and frames of 0.016 s, 0.014
  // remains after one flush and the second one destroys.
  for (size_t i = 0; i < s.delayed.size();) {
    DelayedDestroy& d = s.delayed[i];
    bool alive = d.object || d.component;
    if (alive) d.remaining -= dt;
    if (!alive || d.remaining <= 0) {
      // A delay of 0 goes to the immediate queues and never to s.delayed, so the reference d stays
      // valid.
      if (Object* o = d.object.get()) RequestDestroy(*o, 0);
      if (Component* c = d.component.get()) RequestDestroy(*c, 0);
      s.delayed.erase(s.delayed.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Teardowns may destroy more; those go in the same flush.
  for (int guard = 0; guard < 64 && (!s.destroyComponents.empty() || !s.destroyObjects.empty()); ++guard) {
    // Swapping the queue out lets callbacks append new requests without disturbing this loop; the
    // next round takes them. After 64 rounds the rest waits for the next flush.
    std::vector<Ref<Component>> comps;
    comps.swap(s.destroyComponents);
    for (const auto& r : comps)
      if (Component* c = r.get()) DestroyNow(*c);
    std::vector<Ref<Object>> objs;
    objs.swap(s.destroyObjects);
    for (const auto& r : objs)
      if (Object* o = r.get()) DestroyNow(*o);
  }
}

void Lifecycle::RunStarts() {
  S().lists[kStart].Run([](Component* c) {
    // Removed before the call, so each entry is used once; the hole is compacted after the pass.
    S().lists[kStart].Remove(c);
    if (c->started_ || !c->enabledCalled_) return;
    c->started_ = true;
    Call(c, "first frame", [c] { c->OnStart(); });
  });
}

void Lifecycle::RunFrame() {
  S().lists[kFrame].Run([](Component* c) { Call(c, "frame", [c] { c->OnFrame(); }); });
}

void Lifecycle::RunLate() {
  S().lists[kLate].Run([](Component* c) { Call(c, "late frame", [c] { c->OnLateFrame(); }); });
}

void Lifecycle::RunStep() {
  S().lists[kStep].Run([](Component* c) { Call(c, "step", [c] { c->OnStep(); }); });
}

// nextSeq is not reset, so set-up sequence numbers keep rising across a reset.
void Lifecycle::Reset() {
  State& s = S();
  for (auto& l : s.lists) l.Clear();
  s.destroyObjects.clear();
  s.destroyComponents.clear();
  s.delayed.clear();
}

}  // namespace engine::detail
