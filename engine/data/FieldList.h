#pragma once
// The designer-set fields of one kind (component, record or plain nested record), listed once
// by member pointer; reading, writing and instantiation remapping all walk this list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Codec.h"

namespace engine {

namespace detail {
/// The value a field's type has before anything is set: zero, false, empty, none; a nested
/// record has each of its fields cleared so (not its own starting values).
template <class M>
void ClearValue(M& v);
}  // namespace detail

template <class T>
class FieldList {
 public:
  struct Entry {
    std::string name;
    std::function<Json(const T&, WriteContext&, const FieldPath*)> write;
    std::function<void(T&, const Json&, ReadContext&, const FieldPath*)> read;
    std::function<void(T&, const T&)> reset;  // from a default instance
    std::function<void(T&)> clear;            // to the type's own default (zero, empty, none)
    std::function<void(T&, const RemapContext&)> remap;  // none when the field holds no reference
  };

  /// A field by member pointer; members of a base class are accepted.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  FieldList& Field(std::string name, M C::*member) {
    M T::*m = member;
    Entry e;
    e.name = std::move(name);
    e.write = [m](const T& t, WriteContext& ctx, const FieldPath* at) { return Codec<M>::Write(t.*m, ctx, at); };
    e.read = [m](T& t, const Json& j, ReadContext& ctx, const FieldPath* at) { Codec<M>::Read(t.*m, j, ctx, at); };
    e.reset = [m](T& t, const T& d) { t.*m = d.*m; };
    e.clear = [m](T& t) { detail::ClearValue(t.*m); };
    if constexpr (Codec<M>::kHasRefs)
      e.remap = [m](T& t, const RemapContext& ctx) { Codec<M>::Remap(t.*m, ctx); };
    for (auto& old : entries_)
      if (old.name == e.name) {
        old = std::move(e);
        return *this;
      }
    entries_.push_back(std::move(e));
    return *this;
  }

  /// A field read and written through a getter and a setter, for kinds that keep the value
  /// private (`get(const T&)` returns it, `set(T&, V)` stores it). References are not allowed:
  /// they are resolved after the whole file, into the member itself.
  template <class V, class Get, class Set>
  FieldList& Property(std::string name, Get get, Set set) {
    static_assert(!Codec<V>::kHasRefs, "a property field cannot hold object or component references");
    Entry e;
    e.name = std::move(name);
    e.write = [get](const T& t, WriteContext& ctx, const FieldPath* at) {
      const V v = get(t);
      return Codec<V>::Write(v, ctx, at);
    };
    e.read = [get, set](T& t, const Json& j, ReadContext& ctx, const FieldPath* at) {
      V v = get(static_cast<const T&>(t));
      Codec<V>::Read(v, j, ctx, at);
      set(t, std::move(v));
    };
    e.reset = [get, set](T& t, const T& d) { set(t, V(get(d))); };
    e.clear = [set](T& t) {
      V v{};
      detail::ClearValue(v);
      set(t, std::move(v));
    };
    for (auto& old : entries_)
      if (old.name == e.name) {
        old = std::move(e);
        return *this;
      }
    entries_.push_back(std::move(e));
    return *this;
  }

  /// Every field of a base kind's list, first.
  template <class B>
    requires std::is_base_of_v<B, T>
  FieldList& Inherit(const FieldList<B>& base) {
    std::vector<Entry> out;
    for (const auto& be : base.entries()) {
      Entry e;
      e.name = be.name;
      auto w = be.write;
      auto r = be.read;
      auto z = be.reset;
      auto c = be.clear;
      e.write = [w](const T& t, WriteContext& ctx, const FieldPath* at) { return w(static_cast<const B&>(t), ctx, at); };
      e.read = [r](T& t, const Json& j, ReadContext& ctx, const FieldPath* at) { r(static_cast<B&>(t), j, ctx, at); };
      e.reset = [z](T& t, const T& d) { z(static_cast<B&>(t), static_cast<const B&>(d)); };
      e.clear = [c](T& t) { c(static_cast<B&>(t)); };
      if (be.remap) {
        auto m = be.remap;
        e.remap = [m](T& t, const RemapContext& ctx) { m(static_cast<B&>(t), ctx); };
      }
      out.push_back(std::move(e));
    }
    for (auto& e : entries_) out.push_back(std::move(e));
    entries_ = std::move(out);
    return *this;
  }

  const std::vector<Entry>& entries() const { return entries_; }
  bool hasRefs() const {
    for (const auto& e : entries_)
      if (e.remap) return true;
    return false;
  }

  Json Write(const T& t, WriteContext& ctx, const FieldPath* at) const {
    Json o = Json::object();
    for (const auto& e : entries_) {
      FieldPath p{at, e.name};
      o[e.name] = e.write(t, ctx, &p);
    }
    return o;
  }

  /// Replace mode needs `defaults` (a default instance of the kind); overwrite ignores it.
  void Read(T& t, const Json& j, ReadContext& ctx, const FieldPath* at, const T* defaults) const {
    if (!j.is_object()) return ctx.WrongType(at, "object", j);
    for (const auto& e : entries_) {
      auto it = j.find(e.name);
      if (it == j.end()) {
        if (ctx.mode() == ReadMode::Replace && defaults) e.reset(t, *defaults);
        continue;
      }
      FieldPath p{at, e.name};
      e.read(t, *it, ctx, &p);
    }
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!Has(it.key())) {
        FieldPath p{at, it.key()};
        ctx.Report(&p, "no such field");
      }
  }

  void Remap(T& t, const RemapContext& ctx) const {
    for (const auto& e : entries_)
      if (e.remap) e.remap(t, ctx);
  }

  /// Every field to its type's own default (see `detail::ClearValue`).
  void Clear(T& t) const {
    for (const auto& e : entries_) e.clear(t);
  }

  bool Has(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return true;
    return false;
  }

 private:
  std::vector<Entry> entries_;
};

/// A plain nested record: `static void DescribeFields(FieldList<T>&)` lists its fields once
/// (or `RecordFields<T>::Describe`, for structs of modules that do not include the data layer).
template <class T>
  requires(DescribedRecord<T> || ExternallyDescribedRecord<T>)
struct Codec<T> {
  static const FieldList<T>& Fields() {
    static const FieldList<T> list = [] {
      FieldList<T> l;
      if constexpr (DescribedRecord<T>) T::DescribeFields(l);
      else RecordFields<T>::Describe(l);
      return l;
    }();
    return list;
  }
  // Whether a record holds references is known only once its list is built; remapping an
  // unreferenced record walks an empty set of entries, which is cheap.
  static constexpr bool kHasRefs = true;
  static Json Write(const T& v, WriteContext& ctx, const FieldPath* at) { return Fields().Write(v, ctx, at); }
  static void Read(T& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (ctx.mode() == ReadMode::Replace) {
      static const T defaults{};
      Fields().Read(v, j, ctx, at, &defaults);
    } else {
      Fields().Read(v, j, ctx, at, nullptr);
    }
  }
  static void Remap(T& v, const RemapContext& ctx) { Fields().Remap(v, ctx); }
};

namespace detail {
template <class M>
void ClearValue(M& v) {
  v = M{};
  if constexpr (DescribedRecord<M> || ExternallyDescribedRecord<M>) Codec<M>::Fields().Clear(v);
}
}  // namespace detail

}  // namespace engine

// Core types with a designer form (curves, eases) are described for every user of field lists.
#include "engine/data/CoreRecords.h"
