/*
 * Converts the transform to and from a JSON object by handing each of its three vectors to the
 * `Vec3` codec.
 */
#pragma once
// Designer form of DataExtension::TransformData: {"Position": [..], "Euler": [..], "Scale": [..]}.
#include "engine/data/Codec.h"
#include "game/foundation/TransformData.h"

namespace engine {
template <>
struct Codec<DataExtension::TransformData> {
  static constexpr bool kHasRefs = false;
  static Json Write(const DataExtension::TransformData& v, WriteContext& ctx, const FieldPath* at) {
    Json o = Json::object();
    o["Position"] = Codec<Vec3>::Write(v.Position, ctx, at);
    o["Euler"] = Codec<Vec3>::Write(v.Euler, ctx, at);
    o["Scale"] = Codec<Vec3>::Write(v.Scale, ctx, at);
    return o;
  }
  static void Read(DataExtension::TransformData& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (!j.is_object()) return ctx.WrongType(at, "object", j);
    // Decides what an absent member means: with only "Euler" given, Replace resets position and
    // scale to their defaults, while any other mode keeps their current values.
    if (ctx.mode() == ReadMode::Replace) v = DataExtension::TransformData();
    auto member = [&](const char* name, Vec3& out) {
      if (auto it = j.find(name); it != j.end()) {
        // Extends the parent path by the member's name, so a problem inside a vector can be traced
        // to that member.
        FieldPath p{at, name};
        Codec<Vec3>::Read(out, *it, ctx, &p);
      }
    };
    member("Position", v.Position);
    member("Euler", v.Euler);
    member("Scale", v.Scale);
  }
  static void Remap(DataExtension::TransformData&, const RemapContext&) {}
};
}  // namespace engine
