/*
 * Scatters copies for each enabled entry, rebuilding in the late frame after the spline raised a
 * change or `SetDirty` was called. Each entry restarts the shared generator from its own number
 * and then draws in a fixed sequence per copy. The layout therefore depends on the entry's number
 * and on the order of the draws in `PlaceEntry`, as much as on the designer values.
 */
#include "game/levels/track/TemplateRandomPlacer.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "game/foundation/ArrayExtensions.h"
#include "game/levels/track/GeneratedObjects.h"
#include "game/levels/track/ObjectUtility.h"
#include "game/levels/track/TemplatePlacer.h"
#include "game/foundation/TransformData.h"

using engine::Object;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

void TemplateRandomPlaceSettings::DescribeFields(engine::FieldList<TemplateRandomPlaceSettings>& f) {
  f.Field("Disable", &TemplateRandomPlaceSettings::Disable)
      .Field("Templates", &TemplateRandomPlaceSettings::Templates)
      .Field("UseLinearPlacing", &TemplateRandomPlaceSettings::UseLinearPlacing)
      .Field("Density", &TemplateRandomPlaceSettings::Density)
      .Field("UseFullLength", &TemplateRandomPlaceSettings::UseFullLength)
      .Field("MinMaxPlacing", &TemplateRandomPlaceSettings::MinMaxPlacing)
      .Field("UseNormalPlacing", &TemplateRandomPlaceSettings::UseNormalPlacing)
      .Field("NormalOffset", &TemplateRandomPlaceSettings::NormalOffset)
      .Field("Transform", &TemplateRandomPlaceSettings::Transform)
      .Field("RandomTransform", &TemplateRandomPlaceSettings::RandomTransform);
}

void TemplateRandomPlacer::Register() {
  engine::Kind<TemplateRandomPlacer>("TemplateRandomPlacer")
      .Field("spline", &TemplateRandomPlacer::spline_)
      .Field("placers", &TemplateRandomPlacer::placers_)
      .Operation("SetDirty", &TemplateRandomPlacer::SetDirty);
}

void TemplateRandomPlacer::SetSpline(Spline* spline) {
  // Unsubscribes while `spline_` still names the old spline; `OnEnable` then subscribes to the new
  // one and requests a rebuild.
  if (isActiveAndEnabled()) OnDisable();
  spline_ = spline;
  if (isActiveAndEnabled()) OnEnable();
}

void TemplateRandomPlacer::OnEnable() {
  if (Spline* s = spline_.get()) s->CurveChanged.Add(this, &TemplateRandomPlacer::SetDirty);
  isDirty_ = true;
}

void TemplateRandomPlacer::OnDisable() {
  if (Spline* s = spline_.get()) s->CurveChanged.Remove(this, &TemplateRandomPlacer::SetDirty);
}

void TemplateRandomPlacer::OnLateFrame() {
  if (!isDirty_) return;
  isDirty_ = false;
  Rebuild();
}

void TemplateRandomPlacer::Rebuild() {
  if (!spline_) {
    engine::Log::Warning(engine::Format("TemplateRandomPlacer on '{0}': no spline; nothing placed", object().name()));
    return;
  }
  std::vector<Object*> containers;
  int number = 0;
  for (const TemplateRandomPlaceSettings& entry : placers_) {
    // A disabled entry takes no number, so those after it move up: with the second of three
    // disabled, the third becomes number 1 and gets another seed and container. An enabled entry
    // without templates does keep its number.
    if (entry.Disable) continue;
    if (Object* c = PlaceEntry(number, entry)) containers.push_back(c);
    ++number;
  }
  generated::DestroyNotUsedObjects(object(), containers);
}

Object* TemplateRandomPlacer::PlaceEntry(int number, const TemplateRandomPlaceSettings& entry) {
  if (entry.Templates.empty()) return nullptr;
  // This reseeds the generator for all its users, and nothing here restores its earlier state.
  engine::Random::InitState(static_cast<uint32_t>(number));
  Object& container = generated::FindOrCreateObject(object(), engine::Format("Random: {0}", number));
  generated::DestroyAllChildren(container);
  const Spline& spline = *spline_;
  // A length of 50 at density 0.1 gives 5 copies, whatever part of the spline `MinMaxPlacing`
  // covers.
  int count = math::RoundToInt(spline.Length * entry.Density);
  // The emptied container is still returned, so it counts as used and survives the cleanup in
  // `Rebuild`.
  if (count <= 0) return &container;
  float lo = entry.UseFullLength ? 0.0f : entry.MinMaxPlacing.x;
  float hi = entry.UseFullLength ? spline.Length : entry.MinMaxPlacing.y;
  for (int k = 0; k < count; ++k) {
    // Divides by the count, not the count less one, so the far end stays free: 4 copies over
    // 0..100 stand at 0, 25, 50 and 75. On a closed spline this keeps the last copy off the first.
    // Linear placing takes no draw here, so switching it also changes the later draws.
    float d = entry.UseLinearPlacing
                  ? lo + math::Clamp01(static_cast<float>(k) / static_cast<float>(count)) * (hi - lo)
                  : engine::Random::Range(lo, hi);
    CurveSample sample;
    try {
      // The clamp keeps float rounding from carrying a distance just past the interval's end.
      sample = spline.GetSampleAtDistance(math::Clamp(d, lo, hi));
    } catch (const std::exception& e) {
      engine::Log::Error(engine::Format("TemplateRandomPlacer on '{0}': entry {1}, copy {2}: {3}", object().name(),
                                        number, k, e.what()));
      break;
    }
    Vec3 p = placing::WorldPoint(spline, sample);
    engine::Ref<Object> tpl = ArrayExtensions::Random(entry.Templates);
    // Adding, removing or reordering a draw changes the layout of existing levels.
    float r1 = engine::Random::Range(-1.0f, 1.0f);
    float r2 = engine::Random::Range(-1.0f, 1.0f);
    float r3 = engine::Random::Range(-1.0f, 1.0f);
    if (!tpl) continue;  // a missing template still took its draws, so the layout stays put
    // One draw scales the whole vector, so its components vary together: a spread of (2, 0, 4)
    // with a draw of 0.5 adds (1, 0, 2). The result is applied along world axes, unlike
    // `NormalOffset`, which follows the spline.
    Vec3 offset = entry.Transform.Position + entry.RandomTransform.Position * r1;
    Vec3 euler = entry.Transform.Euler + entry.RandomTransform.Euler * r2;
    Vec3 scale = entry.Transform.Scale + entry.RandomTransform.Scale * r3;
    Object* copy = ObjectUtility::Instantiate(*tpl, &container);
    copy->transform().SetPosition(p + offset);
    copy->transform().SetLocalScale(scale);
    if (entry.UseNormalPlacing) {
      copy->transform().SetRotation(sample.Rotation() * math::Euler(euler));
      copy->transform().SetPosition(copy->transform().position() + sample.Rotation() * entry.NormalOffset);
    } else {
      copy->transform().SetRotation(math::Euler(euler));
    }
  }
  return &container;
}
