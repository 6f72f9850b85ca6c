/*
 * Keeps one process-wide table of kinds and carries out creation, JSON reading and writing,
 * clearing, operation calls and clone remapping through the callbacks stored in each entry.
 * Entries are found by name or by the exact dynamic type, so an unregistered subclass is not found
 * under its base. Adding a kind also installs the hooks that give core code kind names and
 * reference remapping, so neither works before the first registration.
 */
#include "engine/data/Registry.h"

#include <unordered_map>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
struct Kinds {
  // Each KindInfo sits in its own allocation, so its address holds while the vector grows; both
  // maps and the Kind builders keep raw pointers to it.
  std::vector<std::unique_ptr<KindInfo>> all;
  std::unordered_map<std::string, KindInfo*> byName;
  std::unordered_map<std::type_index, KindInfo*> byType;
};
// Built on first use, so a registration that runs during static initialization still finds the
// tables ready.
Kinds& K() {
  static Kinds k;
  return k;
}

std::string ResolveKindName(const std::type_info& type) {
  auto it = K().byType.find(type);
  return it == K().byType.end() ? std::string() : it->second->name;
}

void InstallHooks() {
  static bool done = false;
  if (done) return;
  done = true;
  SetKindNameResolver(&ResolveKindName);
  Object::SetCloneRemapHook(&Registry::Remap);
}

std::string Describe(const Trackable& t) {
  if (auto* c = dynamic_cast<const Component*>(&t)) return c->kindName() + " on '" + c->object().name() + "'";
  if (auto* a = dynamic_cast<const Asset*>(&t)) return a->kindName() + " '" + a->path() + "'";
  return DemangledName(typeid(t));
}
}  // namespace

// The result points into `operations`, so adding an operation can invalidate it.
const OperationInfo* KindInfo::FindOperation(std::string_view op) const {
  for (const auto& o : operations)
    if (o.name == op) return &o;
  return nullptr;
}

KindInfo& Registry::Add(KindInfo info) {
  InstallHooks();
  Kinds& k = K();
  auto it = k.byName.find(info.name);
  KindInfo* slot;
  if (it != k.byName.end()) {
    slot = it->second;
    // The new info may carry another C++ type, so the old type key is erased while the slot still
    // holds it. Assigning in place then keeps earlier KindInfo pointers valid.
    k.byType.erase(slot->type);
    *slot = std::move(info);
  } else {
    k.all.push_back(std::make_unique<KindInfo>(std::move(info)));
    slot = k.all.back().get();
    // `info` has been moved from, so the key comes from the slot.
    k.byName[slot->name] = slot;
  }
  // The latest registration owns the type: one class added as "A" and then as "B" is found by both
  // names, but type lookup gives "B".
  k.byType[slot->type] = slot;
  return *slot;
}

const KindInfo* Registry::Find(std::string_view name) {
  auto it = K().byName.find(std::string(name));
  return it == K().byName.end() ? nullptr : it->second;
}

const KindInfo* Registry::Find(const std::type_info& type) {
  auto it = K().byType.find(type);
  return it == K().byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::Create(std::string_view name) {
  const KindInfo* k = Find(name);
  // Asset kinds leave createComponent empty, so they end here too.
  if (!k || !k->createComponent) return nullptr;
  return k->createComponent();
}

Component* Registry::AddComponent(Object& object, std::string_view name) {
  const KindInfo* k = Find(name);
  if (!k || !k->createComponent) {
    Log::Error("AddComponent: unknown component kind '" + std::string(name) + "'");
    return nullptr;
  }
  return object.AddComponent(k->createComponent(), k->clone);
}

Json Registry::ToJson(const Trackable& t) {
  WriteContext ctx("", true);
  return ToJson(t, ctx);
}

Json Registry::ToJson(const Trackable& t, WriteContext& ctx) {
  const KindInfo* k = Of(t);
  if (!k) return Json::object();
  return k->write(t, ctx);
}

void Registry::FromJson(Trackable& t, const Json& j, ReadContext& ctx) {
  const KindInfo* k = Of(t);
  if (!k) {
    ctx.Report(nullptr, "kind " + DemangledName(typeid(t)) + " is not registered");
    return;
  }
  k->read(t, j, ctx);
}

bool Registry::Clear(Trackable& t) {
  const KindInfo* k = Of(t);
  if (!k) return false;
  k->clear(t);
  return true;
}

std::string Registry::GetValues(const Trackable& t) { return ToJson(t).dump(); }

bool Registry::SetValues(Trackable& t, std::string_view json, std::string_view source) {
  // With exceptions turned off, bad text comes back as a discarded value, tested below.
  Json j = Json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning(std::string(source) + ": malformed values for " + Describe(t) + "; nothing changed");
    return false;
  }
  // Checked here because FromJson only reports an unknown kind and returns nothing, which would
  // let this call end in true.
  if (!Of(t)) {
    Log::Warning(std::string(source) + ": " + Describe(t) + " is not a registered kind; nothing changed");
    return false;
  }
  ReadContext ctx(std::string(source), ReadMode::Overwrite);
  ctx.SetOwner(Describe(t));
  FromJson(t, j, ctx);
  // Reading only queues references that wait for their target; without this call they would never
  // be set.
  ctx.ResolveAll();
  // True means the text was applied, not that each member fitted: an unknown field name, for
  // instance, is only reported.
  return true;
}

bool Registry::Invoke(Trackable& target, std::string_view op, const Argument& arg) {
  if (auto* object = dynamic_cast<Object*>(&target); object && op == kObjectSetActive) {
    Argument on;
    if (!arg.As(ArgKind::Bool, on)) {
      Log::Warning("Invoke: object '" + object->name() + "' operation 'SetActive' takes bool, given " +
                   ArgKindName(arg.kind()));
      return false;
    }
    object->SetActive(std::get<bool>(on.value));
    return true;
  }
  const KindInfo* k = Of(target);
  const OperationInfo* info = k ? k->FindOperation(op) : nullptr;
  if (!info) {
    Log::Warning("Invoke: " + Describe(target) + " has no operation '" + std::string(op) + "'");
    return false;
  }
  Argument a;
  // Operations unpack the argument with std::get, which throws on a different alternative, so it
  // is first converted to the declared kind.
  if (!arg.As(info->arg, a)) {
    Log::Warning("Invoke: " + Describe(target) + " operation '" + std::string(op) + "' takes " +
                 ArgKindName(info->arg) + ", given " + ArgKindName(arg.kind()));
    return false;
  }
  // The description is built only on failure: bindings run often (every click, every event).
  std::shared_ptr<LifeToken> token = target.lifeToken();
  // The operation may destroy `target`. The token, taken beforehand and shared, outlives it, so
  // the handlers can tell whether Describe may still touch the target or only the operation's name
  // can be logged.
  try {
    info->call(target, a);
    return true;
  } catch (const std::exception& e) {
    ReportCallbackFailure(token->alive ? Describe(target) + " operation " + std::string(op) : std::string(op), e.what());
  } catch (...) {
    ReportCallbackFailure(token->alive ? Describe(target) + " operation " + std::string(op) : std::string(op),
                          "unknown exception");
  }
  return false;
}

void Registry::Remap(Object& cloneRoot, const std::vector<std::pair<const Trackable*, Trackable*>>& pairs) {
  // The map is complete before the first remap, since a component may refer to a copy that comes
  // later in `pairs`.
  std::unordered_map<const Trackable*, Trackable*> map(pairs.begin(), pairs.end());
  RemapContext ctx{map};
  for (const auto& [original, copy] : pairs) {
    (void)original;
    // Copies that are not components have no fields to rewrite here, but they stay in the map as
    // targets for references.
    if (!dynamic_cast<Component*>(copy)) continue;
    if (const KindInfo* k = Of(*copy); k && k->remap) k->remap(*copy, ctx);
  }
  (void)cloneRoot;
}

}  // namespace engine
