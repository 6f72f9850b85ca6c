/*
 * Supplies the field lists and the name table through which the generic codecs read and write
 * curves, keyframes and eases. A curve is handled as its list of keys, and each key as a record of
 * four named fields.
 */
#pragma once
// Designer forms of core types that the core cannot describe itself (it does not know the data
// layer): curves as {"keys": [{"time", "value", "inTangent", "outTangent"}]}, eases by name.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Tween.h"
#include "engine/data/FieldList.h"

namespace engine {

template <>
struct RecordFields<Keyframe> {
  // The strings are the keys used in files, so a member can be renamed freely but a changed string
  // no longer matches existing data.
  static void Describe(FieldList<Keyframe>& f) {
    f.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
  }
};

template <>
struct RecordFields<AnimationCurve> {
  static void Describe(FieldList<AnimationCurve>& f) { f.Field("keys", &AnimationCurve::keys); }
};

// Code that uses the `Ease` codec must see this specialisation first, since the primary template's
// table starts empty.
template <>
struct EnumNames<Ease> {
  // Reading needs the exact spelling, case included.
  static inline std::vector<std::pair<std::string, Ease>> names = {
      {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
      {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
      {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
      {"InOutBounce", Ease::InOutBounce}, {"Flash", Ease::Flash}};
};

}  // namespace engine
