#pragma once
// How each designer field type goes to and from JSON, and how references in it follow an
// instantiated copy. Supported: bool, integers, float, double, text, Vec2/3/4, Vec2i/3i, Quat,
// any colour type with r, g, b, a members, enums, std::vector of these, plain records that
// list their fields (`static void DescribeFields(FieldList<T>&)`), and weak handles
// `Ref<Object>`, `Ref<SomeComponent>`, `Ref<SomeAsset>`.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/DataContext.h"
#include "engine/data/Json.h"
#include "engine/data/Numbers.h"

namespace engine {

template <class T>
class FieldList;

/// Names of an enum's values in files; without them an enum is written as its integer.
template <class E>
struct EnumNames {
  static inline std::vector<std::pair<std::string, E>> names;
};
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
  EnumNames<E>::names = std::move(names);
}

template <class T>
concept DescribedRecord = requires(FieldList<T>& f) { T::DescribeFields(f); };

/// The fields of a plain struct listed outside it: specialise with
/// `static void Describe(FieldList<T>&)` where the kind using it is registered.
template <class T>
struct RecordFields;
template <class T>
concept ExternallyDescribedRecord = requires(FieldList<T>& f) { RecordFields<T>::Describe(f); };

template <class T>
concept ColourLike = requires(T c) {
  { c.r } -> std::convertible_to<float>;
  { c.g } -> std::convertible_to<float>;
  { c.b } -> std::convertible_to<float>;
  { c.a } -> std::convertible_to<float>;
};

/// Primary template: a field of a type with no codec does not compile.
template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
  static constexpr bool kHasRefs = false;
  static Json Write(const bool& v, WriteContext&, const FieldPath*) { return v; }
  static void Read(bool& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_boolean()) v = j.get<bool>();
    else ctx.WrongType(at, "bool", j);
  }
  static void Remap(bool&, const RemapContext&) {}
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kHasRefs = false;
  static Json Write(const T& v, WriteContext&, const FieldPath*) { return v; }
  static void Read(T& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    switch (ReadInteger(j, v)) {
      case NumberFault::None: return;
      case NumberFault::OutOfRange: return ctx.Report(at, "integer " + j.dump() + " out of range; value kept");
      case NumberFault::WrongType: return ctx.WrongType(at, "integer", j);
    }
  }
  static void Remap(T&, const RemapContext&) {}
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr bool kHasRefs = false;
  // JSON has no infinity (it would print as null, which reads back as a fault): infinite values
  // (an unbreakable joint's break force) are written "Infinity" / "-Infinity". NaN stays null.
  static Json Write(const T& v, WriteContext&, const FieldPath*) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if constexpr (std::is_same_v<T, float>) return ShortestDouble(v);
    else return v;
  }
  static void Read(T& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_string() && j.get_ref<const std::string&>() == "Infinity") return void(v = std::numeric_limits<T>::infinity());
    if (j.is_string() && j.get_ref<const std::string&>() == "-Infinity") return void(v = -std::numeric_limits<T>::infinity());
    switch (ReadFloating(j, v)) {
      case NumberFault::None: return;
      case NumberFault::OutOfRange: return ctx.Report(at, "number " + j.dump() + " out of range; value kept");
      case NumberFault::WrongType: return ctx.WrongType(at, "number", j);
    }
  }
  static void Remap(T&, const RemapContext&) {}
};

template <>
struct Codec<std::string> {
  static constexpr bool kHasRefs = false;
  static Json Write(const std::string& v, WriteContext&, const FieldPath*) { return v; }
  static void Read(std::string& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.WrongType(at, "text", j);
  }
  static void Remap(std::string&, const RemapContext&) {}
};

namespace detail {
// Vectors are arrays of numbers; an object with x, y, z, w members is accepted as well. Each
// component follows the scalar rules of its type; a refused one leaves the whole vector as it
// was and, with `why`, says which component and what was wrong.
template <class V, int N>
bool ReadNumbers(V& out, const Json& j, std::string* why = nullptr) {
  using S = typename V::value_type;
  V tmp = out;
  static const char* kNames[] = {"x", "y", "z", "w"};
  auto one = [&](const Json& e, int i) {
    NumberFault f = ReadNumber(e, tmp[i]);
    if (f != NumberFault::None && why) {
      *why = std::string("component ") + kNames[i] + ": " + e.dump() +
             (f == NumberFault::OutOfRange ? " out of range" : std::is_integral_v<S> ? " is not an integer" : " is not a number");
    }
    return f == NumberFault::None;
  };
  if (j.is_array()) {
    if (j.size() != static_cast<size_t>(N)) return false;
    for (int i = 0; i < N; ++i)
      if (!one(j[static_cast<size_t>(i)], i)) return false;
  } else if (j.is_object()) {
    for (int i = 0; i < N; ++i) {
      auto it = j.find(kNames[i]);
      if (it == j.end()) continue;  // a missing axis keeps its value
      if (!one(*it, i)) return false;
    }
  } else {
    return false;
  }
  out = tmp;
  return true;
}
template <class V, int N>
Json WriteNumbers(const V& v) {
  Json a = Json::array();
  for (int i = 0; i < N; ++i) {
    if constexpr (std::is_integral_v<typename V::value_type>) a.push_back(v[i]);
    else a.push_back(ShortestDouble(v[i]));
  }
  return a;
}
}  // namespace detail

template <class V>
struct VecCodec {
  static constexpr bool kHasRefs = false;
  static constexpr int N = V::length();
  static Json Write(const V& v, WriteContext&, const FieldPath*) { return detail::WriteNumbers<V, N>(v); }
  static void Read(V& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    std::string why;
    if (detail::ReadNumbers<V, N>(v, j, &why)) return;
    if (!why.empty()) ctx.Report(at, why + "; value kept");
    else ctx.WrongType(at, "array of " + std::to_string(N) + (std::is_integral_v<typename V::value_type> ? " integers" : " numbers"), j);
  }
  static void Remap(V&, const RemapContext&) {}
};
template <> struct Codec<Vec2> : VecCodec<Vec2> {};
template <> struct Codec<Vec3> : VecCodec<Vec3> {};
template <> struct Codec<Vec4> : VecCodec<Vec4> {};
template <> struct Codec<Vec2i> : VecCodec<Vec2i> {};
template <> struct Codec<Vec3i> : VecCodec<Vec3i> {};

/// Quaternions are written [x, y, z, w]; three numbers are read as Euler degrees.
template <>
struct Codec<Quat> {
  static constexpr bool kHasRefs = false;
  static Json Write(const Quat& q, WriteContext&, const FieldPath*) {
    return Json::array({ShortestDouble(q.x), ShortestDouble(q.y), ShortestDouble(q.z), ShortestDouble(q.w)});
  }
  static void Read(Quat& q, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_array() && j.size() == 3) {
      Vec3 e;
      if (detail::ReadNumbers<Vec3, 3>(e, j)) {
        q = math::Euler(e);
        return;
      }
    }
    Vec4 v(q.x, q.y, q.z, q.w);
    if (j.is_array() && j.size() == 4 && detail::ReadNumbers<Vec4, 4>(v, j)) {
      q = Quat(v.w, v.x, v.y, v.z);
      // Only a visibly non-unit value is normalised, so a written quaternion reads back exactly.
      if (std::abs(glm::length(q) - 1.0f) > 1e-4f) q = math::Normalized(q);
      return;
    }
    ctx.WrongType(at, "quaternion [x, y, z, w] or Euler degrees [x, y, z]", j);
  }
  static void Remap(Quat&, const RemapContext&) {}
};

/// Colours are [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <class C>
  requires(ColourLike<C> && !std::is_same_v<C, Vec4>)
struct Codec<C> {
  static constexpr bool kHasRefs = false;
  static Json Write(const C& c, WriteContext&, const FieldPath*) {
    return Json::array({ShortestDouble(c.r), ShortestDouble(c.g), ShortestDouble(c.b), ShortestDouble(c.a)});
  }
  static void Read(C& c, const Json& j, ReadContext& ctx, const FieldPath* at) {
    Vec4 v(c.r, c.g, c.b, c.a);
    if (j.is_array() && j.size() == 3) {
      Vec3 rgb;
      if (detail::ReadNumbers<Vec3, 3>(rgb, j)) v = Vec4(rgb, 1.0f);
      else return ctx.WrongType(at, "colour", j);
    } else if (j.is_string()) {
      if (!ParseHex(j.get_ref<const std::string&>(), v)) return ctx.WrongType(at, "colour", j);
    } else if (!(j.is_array() && detail::ReadNumbers<Vec4, 4>(v, j))) {
      return ctx.WrongType(at, "colour", j);
    }
    c.r = v.x;
    c.g = v.y;
    c.b = v.z;
    c.a = v.w;
  }
  static void Remap(C&, const RemapContext&) {}
  static bool ParseHex(const std::string& s, Vec4& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    Vec4 v(1.0f);
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      unsigned value = 0;
      auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, value, 16);
      if (r.ec != std::errc() || r.ptr != s.data() + 3 + i * 2) return false;
      v[static_cast<int>(i)] = static_cast<float>(value) / 255.0f;
    }
    out = v;
    return true;
  }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kHasRefs = false;
  using U = std::underlying_type_t<E>;
  static Json Write(const E& v, WriteContext&, const FieldPath*) {
    for (const auto& [n, e] : EnumNames<E>::names)
      if (e == v) return n;
    return static_cast<int64_t>(static_cast<U>(v));
  }
  static void Read(E& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_string()) {
      for (const auto& [n, e] : EnumNames<E>::names)
        if (n == j.get_ref<const std::string&>()) {
          v = e;
          return;
        }
      ctx.Report(at, "unknown value " + j.dump());
      return;
    }
    if (U u{}; j.is_number_integer() && ReadInteger(j, u) == NumberFault::None) {
      v = static_cast<E>(u);
      return;
    }
    ctx.WrongType(at, "enum name or integer", j);
  }
  static void Remap(E&, const RemapContext&) {}
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr bool kHasRefs = Codec<T>::kHasRefs;
  static Json Write(const std::vector<T>& v, WriteContext& ctx, const FieldPath* at) {
    Json a = Json::array();
    for (size_t i = 0; i < v.size(); ++i) {
      FieldPath p{at, {}, static_cast<long>(i)};
      a.push_back(Codec<T>::Write(v[i], ctx, &p));
    }
    return a;
  }
  // A list is replaced as a whole; its elements start from their defaults.
  static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (!j.is_array()) return ctx.WrongType(at, "array", j);
    std::vector<T> out(j.size());
    ReadMode was = ctx.mode();
    ctx.SetMode(ReadMode::Overwrite);  // on a fresh element, overwrite is replace
    for (size_t i = 0; i < j.size(); ++i) {
      FieldPath p{at, {}, static_cast<long>(i)};
      Codec<T>::Read(out[i], j[i], ctx, &p);
    }
    ctx.SetMode(was);
    // Deferred references point into `out`'s elements; moving the buffer keeps them valid.
    v = std::move(out);
  }
  static void Remap(std::vector<T>& v, const RemapContext& ctx) {
    if constexpr (kHasRefs)
      for (auto& e : v) Codec<T>::Remap(e, ctx);
  }
};

namespace detail {
void DeferSceneRef(ReadContext& ctx, const Json& j, const FieldPath* at, ReadContext::Setter set,
                   const char* expected);
Object* TemplateRoot(const std::string& path, ReadContext& ctx, const FieldPath* at);
}  // namespace detail

/// Weak handles. Objects and components: `{"ref": id}`, `{"path": "Root/Child"}` or an
/// `{"asset": "prefabs/Coin"}` template root; assets: their resource path as text.
template <class T>
struct Codec<Ref<T>> {
  static constexpr bool kHasRefs = !std::is_base_of_v<Asset, T>;
  static Json Write(const Ref<T>& r, WriteContext& ctx, const FieldPath* at) {
    if constexpr (std::is_base_of_v<Asset, T>) {
      const T* a = r.get();
      if (!a) return nullptr;
      return a->path().empty() ? Json(nullptr) : Json(a->path());
    } else {
      return ctx.Reference(r.get(), at);
    }
  }
  static void Read(Ref<T>& r, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_null()) {
      r = nullptr;
      return;
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
      std::string path;
      if (j.is_string()) path = j.get<std::string>();
      else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) path = j["asset"].get<std::string>();
      else return ctx.WrongType(at, "asset path", j);
      std::string why;
      Asset* a = Resources::LoadAsset(path, &why);
      T* t = dynamic_cast<T*>(a);
      if (!t) {
        ctx.Report(at, a ? "asset '" + path + "' is of another kind" : why);
        r = nullptr;
        return;
      }
      r = t;
    } else {
      if (j.is_object() && j.contains("asset")) {
        Object* root = j["asset"].is_string() ? detail::TemplateRoot(j["asset"].get<std::string>(), ctx, at) : nullptr;
        if (!root) {
          r = nullptr;
          return;
        }
        if constexpr (std::is_same_v<T, Object>) {
          r = root;
        } else {
          T* c = root->GetComponent<T>();
          if (!c) ctx.Report(at, "template '" + j["asset"].get<std::string>() + "' has no component of the kind asked for");
          r = c;
        }
        return;
      }
      Ref<T>* slot = &r;
      detail::DeferSceneRef(ctx, j, at, [slot](Trackable* t) -> std::string {
        if (!t) {
          *slot = nullptr;
          return {};
        }
        T* typed = dynamic_cast<T*>(t);
        if constexpr (!std::is_same_v<T, Object> && std::is_base_of_v<Component, T>) {
          // An object id names the object's first component of the kind asked for.
          if (!typed)
            if (auto* o = dynamic_cast<Object*>(t)) typed = o->GetComponent<T>();
        }
        *slot = typed;
        return typed ? std::string() : std::string("refers to something of another kind");
      }, std::is_same_v<T, Object> ? "object" : "component");
    }
  }
  static void Remap(Ref<T>& r, const RemapContext& ctx) {
    if constexpr (kHasRefs) {
      if (Trackable* t = ctx.Find(r.address())) r = dynamic_cast<T*>(t);
    }
  }
};

}  // namespace engine
