/*
 * Builds field paths for messages, resolves references while reading, numbers objects and
 * components while writing, and remembers file ids and rotations between the two. A read registers
 * ids and queues references, and `ResolveAll` then looks them up, so a reference may name
 * something that appears later in the file. A write must call `Number` before `Reference`, which
 * otherwise finds no id for its target. The remembered data sits in process-wide tables keyed by
 * instance id, which let a saved object keep the ids and rotation text it was read with.
 */
#include "engine/data/DataContext.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"

namespace engine {

// Links run from leaf to root, so they are collected and then walked backwards. Indices attach
// without a dot: "items", 2, "speed" gives "items[2].speed".
std::string FieldPath::str() const {
  std::vector<const FieldPath*> chain;
  for (const FieldPath* p = this; p; p = p->parent) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const FieldPath* p = *it;
    if (p->index >= 0) {
      out += "[" + std::to_string(p->index) + "]";
    } else if (!p->name.empty()) {
      if (!out.empty()) out += ".";
      out += p->name;
    }
  }
  return out;
}

// Forms are tried in the order ref, path, instance, asset, and the first one with a value of the
// right type decides. A bare integer counts as an id and bare text as an object path.
bool RefKey::Parse(const Json& v, RefKey& out) {
  out = RefKey{};
  if (v.is_number_integer()) {
    out.id = v.get<int64_t>();
    return true;
  }
  if (v.is_string()) {
    out.path = v.get<std::string>();
    return !out.path.empty();
  }
  if (!v.is_object()) return false;
  if (auto it = v.find("ref"); it != v.end() && it->is_number_integer()) {
    out.id = it->get<int64_t>();
    return true;
  }
  if (auto it = v.find("path"); it != v.end() && it->is_string()) {
    out.path = it->get<std::string>();
    return !out.path.empty();
  }
  if (auto it = v.find("instance"); it != v.end() && it->is_number_unsigned()) {
    out.instance = it->get<uint64_t>();
    return true;
  }
  if (auto it = v.find("asset"); it != v.end() && it->is_string()) {
    out.asset = it->get<std::string>();
    return true;
  }
  return false;
}

ReadContext::ReadContext(std::string file, ReadMode mode) : file_(std::move(file)), mode_(mode) {}

// An empty file name shows as "values", and the owner and field parts are left out when empty.
// Each call also raises the error count.
void ReadContext::Report(const FieldPath* at, std::string_view message) {
  ++errors_;
  std::string line = file_.empty() ? std::string("values") : file_;
  line += ": ";
  if (!owner_.empty()) line += owner_ + ", ";
  std::string field = at ? at->str() : std::string();
  if (!field.empty()) line += "field '" + field + "': ";
  line += message;
  Log::Warning(line);
}

void ReadContext::WrongType(const FieldPath* at, std::string_view expected, const Json& got) {
  Report(at, "expected " + std::string(expected) + ", got " + JsonTypeName(got) + "; value kept");
}

void ReadContext::AddId(int64_t id, Trackable* target, const FieldPath* at) {
  // `emplace` leaves an existing entry alone, which is what makes the first holder of an id win.
  auto [it, fresh] = ids_.emplace(id, target);
  if (!fresh) Report(at, "duplicate id " + std::to_string(id) + "; references go to the first");
}

void ReadContext::Defer(RefKey key, const FieldPath* at, Setter set) {
  // The path is flattened to text now because readers build `FieldPath` links as locals that are
  // gone by the time `ResolveAll` runs. The owner is copied for the same reason: it changes as
  // reading moves on.
  pending_.push_back({std::move(key), at ? at->str() : std::string(), owner_, std::move(set)});
}

Trackable* ReadContext::Lookup(const RefKey& key, std::string& why) const {
  if (key.id >= 0) {
    auto it = ids_.find(key.id);
    if (it != ids_.end()) return it->second;
    why = "no object or component with id " + std::to_string(key.id);
    return nullptr;
  }
  if (!key.path.empty()) {
    std::string_view p = key.path;
    size_t slash = p.find('/');
    // For "Root/Arm/Hand" the root's name is "Root" and "Arm/Hand" is searched below it. Without a
    // slash, `first` is the whole path and the root itself is the answer.
    std::string_view first = p.substr(0, slash);
    for (Object* r : roots_) {
      if (r->name() != first) continue;
      if (slash == std::string_view::npos) return r;
      // No return on a miss: another root of the same name may still hold the child.
      if (Object* o = r->FindChild(p.substr(slash + 1))) return o;
    }
    why = "no object at path '" + key.path + "'";
    return nullptr;
  }
  // Zero means that no instance id was given.
  if (key.instance != 0) {
    if (Trackable* t = detail::FindLive(key.instance)) return t;
    why = "no live object with instance id " + std::to_string(key.instance);
    return nullptr;
  }
  why = "unreadable reference";
  return nullptr;
}

void ReadContext::ResolveAll() {
  std::vector<Pending> pending;
  // Swapping empties the queue first, so a reference deferred by a setter waits for the next call
  // instead of growing the list being walked.
  pending.swap(pending_);
  std::string savedOwner = owner_;
  for (auto& p : pending) {
    std::string why;
    Trackable* t = Lookup(p.key, why);
    // `Report` prints `owner_`, so each entry's own owner is put back for its message, and the
    // caller's is restored after the loop.
    owner_ = p.owner;
    FieldPath at{nullptr, p.field};
    if (!t) {
      // The setter still runs with null, so a dangling reference clears the field rather than
      // leaving its former value.
      p.set(nullptr);
      Report(&at, "dangling reference: " + why);
    } else if (std::string wrong = p.set(t); !wrong.empty()) {
      Report(&at, wrong);
    }
  }
  owner_ = savedOwner;
}

// The order is an object, its components, then its children depth first. New ids are handed out in
// this order.
void WriteContext::Collect(const Object& o, std::vector<const Trackable*>& out) {
  out.push_back(&o);
  for (const auto& c : o.components()) out.push_back(c.get());
  for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}

// Ids known from a file are kept, and everything else is numbered above the highest of them. With
// file ids 3, 3 and none, the first keeps 3 and, if `next_` is not already higher, the others get
// 4 and 5. Fresh ids must wait until all the kept ones are known, or they could collide.
void WriteContext::Number(const std::vector<const Object*>& roots) {
  std::vector<const Trackable*> all;
  for (const Object* r : roots) Collect(*r, all);
  std::vector<const Trackable*> fresh;
  std::unordered_map<int64_t, bool> used;
  int64_t maxId = 0;
  for (const Trackable* t : all) {
    int64_t id = detail::FileIdOf(*t);
    if (id >= 0 && !used.count(id)) {
      used[id] = true;
      ids_[t] = id;
      maxId = std::max(maxId, id);
    } else {
      fresh.push_back(t);
    }
  }
  next_ = std::max(next_, maxId + 1);
  for (const Trackable* t : fresh) ids_[t] = next_++;
}

int64_t WriteContext::IdOf(const Trackable* t) const {
  auto it = ids_.find(t);
  return it == ids_.end() ? -1 : it->second;
}

// Tries the nearest meaning first: an id among the numbered objects, then a template root's asset
// path, then a live instance id if allowed. A component on a template root is also written as the
// asset, and the reader finds it again by its type.
Json WriteContext::Reference(const Trackable* target, const FieldPath* at) {
  if (!target) return nullptr;
  if (int64_t id = IdOf(target); id >= 0) return Json{{"ref", id}};
  const Object* o = dynamic_cast<const Object*>(target);
  const Component* c = o ? nullptr : dynamic_cast<const Component*>(target);
  if (const Template* t = Resources::TemplateOf(o ? o : c ? &c->object() : nullptr); t && !t->path().empty())
    return Json{{"asset", t->path()}};
  if (liveRefs_) return Json{{"instance", detail::InstanceIdOf(*target)}};
  Log::Warning((file_.empty() ? std::string("values") : file_) + ": field '" + (at ? at->str() : std::string()) +
               "' refers outside the saved objects; written as none");
  return nullptr;
}

namespace detail {

namespace {
// What a read object or component keeps for being saved back, by instance id. Objects destroyed
// on their own (not with their whole scene) never say so here, so each entry holds its target's
// life token and the dead ones are swept whenever the table has doubled since the last sweep:
// a long session that reads and destroys levels keeps the table at the size of what is alive.
template <class V>
class KeptPerObject {
 public:
  void Set(const Trackable& t, uint64_t instanceId, V value) {
    entries_[instanceId] = {t.lifeToken(), std::move(value)};
    // With 900 live entries left after a sweep, the next one comes at 1800; with 300 left, it
    // comes at 1024.
    if (entries_.size() >= sweepAt_) {
      std::erase_if(entries_, [](const auto& e) { return !Alive(e.second); });
      sweepAt_ = std::max(kFirstSweep, entries_.size() * 2);
    }
  }
  // A dead entry counts as absent even before a sweep removes it. The pointer leads into the
  // table, so it must not be kept past an erase, a sweep or another `Set` for that id.
  const V* Find(uint64_t instanceId) const {
    auto it = entries_.find(instanceId);
    return it == entries_.end() || !Alive(it->second) ? nullptr : &it->second.value;
  }
  void Erase(uint64_t instanceId) { entries_.erase(instanceId); }
  size_t size() const { return entries_.size(); }

 private:
  static constexpr size_t kFirstSweep = 1024;
  struct Entry {
    std::weak_ptr<LifeToken> token;
    V value;
  };
  // A Ref can keep a destroyed target's token; the token then reads dead.
  static bool Alive(const Entry& e) {
    auto token = e.token.lock();
    return token && token->alive;
  }
  std::unordered_map<uint64_t, Entry> entries_;
  size_t sweepAt_ = kFirstSweep;
};

// Objects and components share this table, so it relies on their instance ids never coinciding.
KeptPerObject<int64_t>& FileIds() {
  static KeptPerObject<int64_t> m;
  return m;
}
struct FileRotation {
  Json written;
  Quat read;
};
KeptPerObject<FileRotation>& FileRotations() {
  static KeptPerObject<FileRotation> m;
  return m;
}
}  // namespace

// Returns 0 for anything that is neither an object nor a component; `SetFileId` stores nothing for
// it.
uint64_t InstanceIdOf(const Trackable& t) {
  if (auto* o = dynamic_cast<const Object*>(&t)) return o->instanceId();
  if (auto* c = dynamic_cast<const Component*>(&t)) return c->instanceId();
  return 0;
}

// Returns -1 when no id is kept, which `Number` takes as a request for a fresh one.
int64_t FileIdOf(const Trackable& t) {
  const int64_t* id = FileIds().Find(InstanceIdOf(t));
  return id ? *id : -1;
}

void SetFileId(const Trackable& t, int64_t id) {
  if (uint64_t i = InstanceIdOf(t)) FileIds().Set(t, i, id);
}

void SetFileRotation(const Object& o, const Json& written, const Quat& read) {
  FileRotations().Set(o, o.instanceId(), {written, read});
}

// Gives back the JSON as it was read, such as Euler degrees, only while the rotation is unchanged.
// The comparison is exact on purpose: a tolerance would let a small edit be overwritten by the old
// text.
const Json* FileRotationOf(const Object& o, const Quat& now) {
  const FileRotation* kept = FileRotations().Find(o.instanceId());
  if (!kept) return nullptr;
  const Quat& q = kept->read;
  return q.x == now.x && q.y == now.y && q.z == now.z && q.w == now.w ? &kept->written : nullptr;
}

// Covers the whole tree below `root`. Components are erased from the id table alone, as rotations
// are kept just for objects.
void ForgetFileIds(const Object& root) {
  FileIds().Erase(root.instanceId());
  FileRotations().Erase(root.instanceId());
  for (const auto& c : root.components()) FileIds().Erase(c->instanceId());
  for (size_t i = 0; i < root.childCount(); ++i) ForgetFileIds(*root.child(i));
}

// Counts entries in both tables, including dead ones not yet swept.
size_t KeptFileIdCount() { return FileIds().size() + FileRotations().size(); }

}  // namespace detail
}  // namespace engine
