/*
 * Raises designer events and converts their bindings to and from JSON. Reading fills a fresh array
 * of bindings: asset targets bind at once, while scene references are left in callbacks that run
 * when the context resolves them. Both routes pass through one helper that turns an object into
 * its component with the named operation, so the operation must be read before the target.
 * Remapping then swaps targets and object arguments for the counterparts the context knows, and
 * leaves the rest alone.
 */
#include "engine/data/SceneEvent.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/data/Registry.h"

namespace engine {

void SceneEvent::Invoke() const {
  // Bindings and listeners as they stood when the raise began.
  std::vector<SceneBinding> calls = bindings;
  // Walks the copy, so an operation may change this event's own binding list without upsetting the
  // loop.
  for (const SceneBinding& b : calls)
    if (Trackable* t = b.target.get()) Registry::Invoke(*t, b.operation, b.argument);
  // Copied after the bindings have run, so a listener that a binding adds is called in this raise,
  // while one added by another listener waits for the next.
  std::vector<Delegate<>> ls = listeners_;
  bool dead = false;
  for (const auto& l : ls) {
    if (!l.alive()) {
      dead = true;
      continue;
    }
    Guard("scene event listener", [&] { l(); });
  }
  // Tests the member list afresh instead of using positions from the copy, since the calls may
  // have added or removed listeners.
  if (dead) std::erase_if(listeners_, [](const Delegate<>& l) { return !l.alive(); });
}

void SceneEvent::RemoveListener(const Delegate<>& listener) {
  // Searches from the back, so among equal listeners the one added last goes and the others stay.
  // With three entries i takes the values 2, 1, 0; with none the loop ends at once.
  for (size_t i = listeners_.size(); i-- > 0;)
    if (listeners_[i] == listener) {
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

namespace {

// The component of `t` (or of the object `t`) that has operation `op`; an object itself takes
// "SetActive" when none of its components has it.
Trackable* Bindable(Trackable* t, const std::string& op, std::string& why) {
  // The first component with the operation wins, in the object's component order.
  if (auto* o = dynamic_cast<Object*>(t)) {
    for (const auto& c : o->components())
      if (const KindInfo* k = Registry::Of(*c); k && k->FindOperation(op)) return c.get();
    if (op == Registry::kObjectSetActive) return o;
    why = "object '" + o->name() + "' has no component with operation '" + op + "'";
    return nullptr;
  }
  const KindInfo* k = Registry::Of(*t);
  if (k && k->FindOperation(op)) return t;
  why = (k ? "kind " + k->name : std::string("the target")) + " has no operation '" + op + "'";
  return nullptr;
}

}  // namespace

Json Codec<SceneEvent>::Write(const SceneEvent& e, WriteContext& ctx, const FieldPath* at) {
  Json a = Json::array();
  for (size_t i = 0; i < e.bindings.size(); ++i) {
    const SceneBinding& b = e.bindings[i];
    FieldPath p{at, {}, static_cast<long>(i)};
    FieldPath pt{&p, "target"};
    Json o = Json::object();
    if (auto* asset = dynamic_cast<const Asset*>(b.target.get())) o["target"] = Json{{"asset", asset->path()}};
    else o["target"] = ctx.Reference(b.target.get(), &pt);
    o["operation"] = b.operation;
    const auto& v = b.argument.value;
    switch (b.argument.kind()) {
      // No "argument" key is written, and Read leaves the argument at its default when the key is
      // absent.
      case ArgKind::None: break;
      case ArgKind::Bool: o["argument"] = std::get<bool>(v); break;
      case ArgKind::Int: o["argument"] = std::get<int>(v); break;
      case ArgKind::Float: {
        // Written with a decimal point so that it reads back as a float.
        double d = ShortestDouble(std::get<float>(v));
        o["argument"] = d;
        break;
      }
      case ArgKind::Text: o["argument"] = std::get<std::string>(v); break;
      case ArgKind::Object: {
        FieldPath pa{&p, "argument"};
        o["argument"] = ctx.Reference(std::get<Ref<Object>>(v).get(), &pa);
        break;
      }
    }
    a.push_back(std::move(o));
  }
  return a;
}

namespace {
// A number argument by its type's rules: one that does not fit is reported and left unset.
template <class T>
void ReadArgument(const Json& j, ReadContext& ctx, const FieldPath* at, Argument& out) {
  T v{};
  // A rise in the error count during the read means the value did not fit; out then keeps what it
  // held.
  int before = ctx.errors();
  Codec<T>::Read(v, j, ctx, at);
  if (ctx.errors() == before) out = Argument(v);
}
}  // namespace

void Codec<SceneEvent>::Read(SceneEvent& e, const Json& j, ReadContext& ctx, const FieldPath* at) {
  // The event keeps the bindings it had when the JSON is not an array.
  if (!j.is_array()) return ctx.WrongType(at, "array of bindings", j);
  // Sized in full up front because the callbacks below keep pointers to elements; growing the
  // vector would move them. A faulty entry still takes its place, so entry 2 of the file is always
  // bindings[2].
  std::vector<SceneBinding> out(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    FieldPath p{at, {}, static_cast<long>(i)};
    const Json& b = j[i];
    if (!b.is_object()) {
      ctx.WrongType(&p, "binding object", b);
      continue;
    }
    SceneBinding* slot = &out[i];
    // Comes before the target, which is bound by looking up this name.
    if (auto op = b.find("operation"); op != b.end() && op->is_string()) {
      slot->operation = op->get<std::string>();
    } else {
      FieldPath po{&p, "operation"};
      ctx.Report(&po, "missing operation name");
      continue;
    }
    if (auto arg = b.find("argument"); arg != b.end()) {
      FieldPath pa{&p, "argument"};
      if (arg->is_boolean()) slot->argument = Argument(arg->get<bool>());
      else if (arg->is_number_integer()) ReadArgument<int>(*arg, ctx, &pa, slot->argument);
      else if (arg->is_number_float()) ReadArgument<float>(*arg, ctx, &pa, slot->argument);
      else if (arg->is_string()) slot->argument = Argument(arg->get<std::string>());
      else if (arg->is_object()) {
        // Holds an empty object reference until the callback below fills it.
        slot->argument = Argument(Ref<Object>());
        detail::DeferSceneRef(ctx, *arg, &pa, [slot](Trackable* t) -> std::string {
          // A reference to a component is accepted too and becomes the object that owns it.
          auto* o = dynamic_cast<Object*>(t);
          if (!o)
            if (auto* c = dynamic_cast<Component*>(t)) o = &c->object();
          slot->argument = Argument(o);
          return {};
        }, "object");
      } else if (!arg->is_null()) {
        ctx.WrongType(&pa, "bool, number, text or object reference", *arg);
      }
    }
    FieldPath pt{&p, "target"};
    auto target = b.find("target");
    if (target == b.end() || target->is_null()) {
      ctx.Report(&pt, "binding without a target");
      continue;
    }
    if (target->is_object() && target->contains("asset")) {
      const Json& path = (*target)["asset"];
      Asset* asset = path.is_string() ? Resources::LoadAsset(path.get<std::string>()) : nullptr;
      std::string why;
      if (!asset) ctx.Report(&pt, "missing asset " + path.dump());
      else if (Trackable* t = Bindable(asset, slot->operation, why)) slot->target = t;
      else ctx.Report(&pt, why);
      continue;
    }
    detail::DeferSceneRef(ctx, *target, &pt, [slot](Trackable* t) -> std::string {
      // With nothing to bind, the target stays empty and Invoke passes over the binding.
      if (!t) return {};
      std::string why;
      slot->target = Bindable(t, slot->operation, why);
      return why;
    }, "component");
  }
  // Moving the vector hands over its storage, so the slot pointers held by callbacks not yet run
  // stay valid; a copy would leave them pointing at freed elements.
  e.bindings = std::move(out);
}

void Codec<SceneEvent>::Remap(SceneEvent& e, const RemapContext& ctx) {
  for (auto& b : e.bindings) {
    // The old address serves as a lookup key. A target without a counterpart in the context keeps
    // pointing where it did.
    if (Trackable* t = ctx.Find(b.target.address())) b.target = t;
    if (b.argument.kind() == ArgKind::Object)
      if (Trackable* t = ctx.Find(std::get<Ref<Object>>(b.argument.value).address()))
        b.argument = Argument(dynamic_cast<Object*>(t));
  }
}

}  // namespace engine
