#pragma once
// The registry of component and record kinds: created by name, their designer fields read from
// and written to JSON, their bindable operations called by name. Game code registers a kind in
// one place, typically a static `Register()` called from its module's registration function:
//
//   void Car::Register() {
//     engine::Kind<Car>("Car")
//         .Field("speed", &Car::speed)
//         .Field("target", &Car::target)
//         .Operation("UI_Start", &Car::UI_Start)
//         .Operation("Restart", &Car::Restart);  // void Restart(bool)
//   }
//
// Registering a name again replaces the earlier entry, so registration functions may run more
// than once (each test, each tool start).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/Argument.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"

namespace engine {

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Trackable&, const Argument&)> call;
};

struct KindInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<Asset>()> createAsset;
  Component::CloneFn clone = nullptr;
  std::function<Json(const Trackable&, WriteContext&)> write;
  std::function<void(Trackable&, const Json&, ReadContext&)> read;
  std::function<void(Trackable&, const RemapContext&)> remap;
  /// Every designer field to its type's own default: zero, false, empty, none.
  std::function<void(Trackable&)> clear;
  std::vector<std::string> fields;
  std::vector<OperationInfo> operations;
  /// The kind's FieldList<T>, for kinds derived from it (`Kind<D>::Base<T>()`).
  std::shared_ptr<void> fieldList;

  const OperationInfo* FindOperation(std::string_view op) const;
};

class Registry {
 public:
  static const KindInfo* Find(std::string_view name);
  static const KindInfo* Find(const std::type_info& type);
  static const KindInfo* Of(const Trackable& t) { return Find(typeid(t)); }

  /// A new component of kind `name` (none when the kind is unknown or not a component).
  static std::unique_ptr<Component> Create(std::string_view name);
  /// Creates a component of kind `name` and attaches it to `object`; none when unknown.
  static Component* AddComponent(Object& object, std::string_view name);

  /// The designer fields as JSON; references outside a saved tree are written as live ids.
  static Json ToJson(const Trackable& t);
  static Json ToJson(const Trackable& t, WriteContext& ctx);
  /// Reads designer fields in `ctx`'s mode; faults are logged, the fields keep their values.
  static void FromJson(Trackable& t, const Json& j, ReadContext& ctx);
  /// Sets every designer field to its type's own default (zero, false, empty, none), not to
  /// the kind's starting values; false when the kind is not registered.
  static bool Clear(Trackable& t);
  /// The compact JSON text of the designer fields.
  static std::string GetValues(const Trackable& t);
  /// Overwrites the members present in `json`; every other field keeps its value. False when
  /// the text is malformed or the kind unknown (logged, nothing changed).
  static bool SetValues(Trackable& t, std::string_view json, std::string_view source = "values");

  /// Calls the operation `op` of `target`; false (logged) when it has none of that name or the
  /// argument does not fit. An object (not a registered kind) has the one operation
  /// `kObjectSetActive` with a bool, so scene data can show and hide windows.
  static bool Invoke(Trackable& target, std::string_view op, const Argument& arg = {});
  static constexpr std::string_view kObjectSetActive = "SetActive";

  /// Rewrites references inside a copied tree to point at the copies.
  static void Remap(Object& cloneRoot, const std::vector<std::pair<const Trackable*, Trackable*>>& map);

  static KindInfo& Add(KindInfo info);
};

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::Text;
  else if constexpr (std::is_same_v<D, Object*> || std::is_same_v<D, Ref<Object>>) return ArgKind::Object;
  else static_assert(sizeof(A) == 0, "operation argument must be bool, int, float, text or an object");
}
template <class A>
A ArgValue(const Argument& a) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, Object*>) return std::get<Ref<Object>>(a.value).get();
  else if constexpr (std::is_same_v<D, Ref<Object>>) return std::get<Ref<Object>>(a.value);
  else if constexpr (std::is_same_v<D, std::string_view>) return std::get<std::string>(a.value);
  else return std::get<D>(a.value);
}
}  // namespace detail

/// Registers kind T (a component or an asset) under `name`; chain fields and operations.
template <class T>
class Kind {
  static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                "a kind is a component or an asset");

 public:
  explicit Kind(std::string name) : fields_(std::make_shared<FieldList<T>>()) {
    KindInfo k;
    k.name = std::move(name);
    k.type = typeid(T);
    k.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) {
      k.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      k.clone = [](const Component& c) -> std::unique_ptr<Component> {
        if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(c));
        else return nullptr;
      };
    } else {
      k.createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
    }
    auto fields = fields_;
    k.write = [fields](const Trackable& t, WriteContext& ctx) {
      return fields->Write(static_cast<const T&>(t), ctx, nullptr);
    };
    k.read = [fields](Trackable& t, const Json& j, ReadContext& ctx) {
      if (ctx.mode() == ReadMode::Replace) {
        // Never freed: a component destroyed after the engine's statics would touch them.
        static const T* defaults = new T();
        fields->Read(static_cast<T&>(t), j, ctx, nullptr, defaults);
      } else {
        fields->Read(static_cast<T&>(t), j, ctx, nullptr, nullptr);
      }
    };
    k.clear = [fields](Trackable& t) { fields->Clear(static_cast<T&>(t)); };
    k.fieldList = fields_;
    info_ = &Registry::Add(std::move(k));
  }

  /// Takes over the fields and operations of the registered base kind B (register B first).
  template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
  Kind& Base() {
    const KindInfo* base = Registry::Find(typeid(B));
    if (!base || !base->fieldList) {
      Log::Error("Kind " + info_->name + ": base kind is not registered yet");
      return *this;
    }
    fields_->Inherit(*static_cast<const FieldList<B>*>(base->fieldList.get()));
    info_->fields.insert(info_->fields.begin(), base->fields.begin(), base->fields.end());
    for (const OperationInfo& op : base->operations)
      if (!info_->FindOperation(op.name)) info_->operations.push_back(op);
    UpdateRemap();
    return *this;
  }

  template <class M, class C>
  Kind& Field(std::string name, M C::*member) {
    info_->fields.push_back(name);
    fields_->Field(std::move(name), member);
    UpdateRemap();
    return *this;
  }

  /// A field read and written through accessors (see `FieldList::Property`).
  template <class V, class Get, class Set>
  Kind& Property(std::string name, Get get, Set set) {
    info_->fields.push_back(name);
    fields_->template Property<V>(std::move(name), std::move(get), std::move(set));
    return *this;
  }

  /// An operation with no argument written as a callable on the kind (wrappers that fill in
  /// a function's other arguments: `Stop()` for `Stop(bool, StopBehavior)`).
  template <class F>
    requires(!std::is_member_function_pointer_v<F> && std::is_invocable_v<F, T&>)
  Kind& Operation(std::string name, F fn) {
    return AddOp(std::move(name), ArgKind::None, [fn](Trackable& t, const Argument&) { fn(static_cast<T&>(t)); });
  }

  /// An operation with no argument.
  template <class C>
  Kind& Operation(std::string name, void (C::*fn)()) {
    return AddOp(std::move(name), ArgKind::None, [fn](Trackable& t, const Argument&) { (static_cast<T&>(t).*fn)(); });
  }
  /// An operation with one argument: bool, int, float, text or an object.
  template <class C, class A>
  Kind& Operation(std::string name, void (C::*fn)(A)) {
    return AddOp(std::move(name), detail::ArgKindOf<A>(),
                 [fn](Trackable& t, const Argument& a) { (static_cast<T&>(t).*fn)(detail::ArgValue<A>(a)); });
  }
  template <class C>
  Kind& Operation(std::string name, void (C::*fn)() const) {
    return AddOp(std::move(name), ArgKind::None, [fn](Trackable& t, const Argument&) { (static_cast<T&>(t).*fn)(); });
  }
  template <class C, class A>
  Kind& Operation(std::string name, void (C::*fn)(A) const) {
    return AddOp(std::move(name), detail::ArgKindOf<A>(),
                 [fn](Trackable& t, const Argument& a) { (static_cast<T&>(t).*fn)(detail::ArgValue<A>(a)); });
  }

  const FieldList<T>& fields() const { return *fields_; }

 private:
  void UpdateRemap() {
    if (info_->remap || !fields_->hasRefs()) return;
    auto fields = fields_;
    info_->remap = [fields](Trackable& t, const RemapContext& ctx) { fields->Remap(static_cast<T&>(t), ctx); };
  }

  Kind& AddOp(std::string name, ArgKind arg, std::function<void(Trackable&, const Argument&)> call) {
    for (auto& op : info_->operations)
      if (op.name == name) {
        op = {std::move(name), arg, std::move(call)};
        return *this;
      }
    info_->operations.push_back({std::move(name), arg, std::move(call)});
    return *this;
  }

  std::shared_ptr<FieldList<T>> fields_;
  KindInfo* info_;
};

}  // namespace engine
