/*
 * Lays out evenly spaced copies for each entry. A spline change only sets a flag, and the next
 * late frame rebuilds every entry from nothing, so many edits in one frame cost one rebuild.
 * Entries changed through `Placers()` set no flag; the caller has to call `SetDirty`.
 */
#include "game/levels/track/TemplatePlacer.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/levels/track/GeneratedObjects.h"
#include "game/levels/track/ObjectUtility.h"
#include "game/foundation/TransformData.h"

using engine::Object;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

engine::Vec3 placing::WorldPoint(const Spline& spline, const CurveSample& sample) {
  const engine::Transform& t = spline.transform();
  return t.rotation() * sample.location + t.position();
}

void TemplatePlaceSettings::DescribeFields(engine::FieldList<TemplatePlaceSettings>& f) {
  f.Field("Template", &TemplatePlaceSettings::Template)
      .Field("Count", &TemplatePlaceSettings::Count)
      .Field("MinMaxPlacing", &TemplatePlaceSettings::MinMaxPlacing)
      .Field("UseNormalPlacing", &TemplatePlaceSettings::UseNormalPlacing)
      .Field("NormalOffset", &TemplatePlaceSettings::NormalOffset)
      .Field("Transform", &TemplatePlaceSettings::Transform);
}

void TemplatePlacer::Register() {
  engine::Kind<TemplatePlacer>("TemplatePlacer")
      .Field("spline", &TemplatePlacer::spline_)
      .Field("placers", &TemplatePlacer::placers_)
      .Operation("SetDirty", &TemplatePlacer::SetDirty);
}

void TemplatePlacer::SetSpline(Spline* spline) {
  // Must run before `spline_` changes: `OnDisable` unsubscribes from whatever `spline_` holds, so
  // the old spline would otherwise keep calling this placer.
  if (isActiveAndEnabled()) OnDisable();
  spline_ = spline;
  if (isActiveAndEnabled()) OnEnable();
}

void TemplatePlacer::OnEnable() {
  if (Spline* s = spline_.get()) s->CurveChanged.Add(this, &TemplatePlacer::SetDirty);
  // Built once when switched on too, whichever of the placer and the spline came up first.
  isDirty_ = true;
}

void TemplatePlacer::OnDisable() {
  if (Spline* s = spline_.get()) s->CurveChanged.Remove(this, &TemplatePlacer::SetDirty);
}

void TemplatePlacer::OnLateFrame() {
  if (!isDirty_) return;
  // Cleared before the rebuild, so a change raised during it is kept for the next late frame, and
  // a missing spline warns once instead of every frame.
  isDirty_ = false;
  Rebuild();
}

void TemplatePlacer::Rebuild() {
  if (!spline_) {
    engine::Log::Warning(engine::Format("TemplatePlacer on '{0}': no spline; nothing placed", object().name()));
    return;
  }
  std::vector<Object*> containers;
  // The index counts entries without a template too, so clearing one entry's template leaves the
  // container names of the others unchanged.
  for (size_t i = 0; i < placers_.size(); ++i)
    if (Object* c = PlaceEntry(i, placers_[i])) containers.push_back(c);
  generated::DestroyNotUsedObjects(object(), containers);
}

Object* TemplatePlacer::PlaceEntry(size_t i, const TemplatePlaceSettings& entry) {
  Object* tpl = entry.Template.get();
  if (!tpl) return nullptr;
  Object& container = generated::FindOrCreateObject(object(), engine::Format("{0}: {1}", tpl->name(), i));
  generated::DestroyAllChildren(container);
  const Spline& spline = *spline_;
  // `WorldPoint` leaves out scale, so a spline object mirrored in x is handled here by its sign
  // alone.
  float sign = spline.transform().lossyScale().x >= 0 ? 1.0f : -1.0f;
  float lo = entry.MinMaxPlacing.x, hi = entry.MinMaxPlacing.y;
  for (int k = 0; k < entry.Count; ++k) {
    // Both ends get a copy: 5 copies over 10..30 stand at 10, 15, 20, 25 and 30. A single copy
    // takes the first distance, as the division would be 0 / 0.
    float d = entry.Count == 1 ? lo : lo + math::Clamp01(static_cast<float>(k) / static_cast<float>(entry.Count - 1)) * (hi - lo);
    CurveSample sample;
    try {
      sample = spline.GetSampleAtDistance(d);
    } catch (const std::exception& e) {
      // One bad entry must not stop the others: say which, and go on.
      engine::Log::Error(engine::Format("TemplatePlacer on '{0}': entry {1}, copy {2}: {3}", object().name(), i, k,
                                        e.what()));
      // Ends this entry after one message; copies already placed stay, since the container is
      // still returned as used.
      break;
    }
    Vec3 p = placing::WorldPoint(spline, sample);
    Object* copy = ObjectUtility::Instantiate(*tpl, &container);
    const auto& t = entry.Transform;
    // The designer offset is added after the mirroring and keeps its own sign: x 4 with offset 1
    // on a mirrored spline gives -4 + 1 = -3.
    copy->transform().SetPosition(Vec3(sign * p.x + t.Position.x, p.y + t.Position.y, p.z + t.Position.z));
    copy->transform().SetLocalScale(t.Scale);
    if (entry.UseNormalPlacing) {
      Quat q = sample.Rotation() * math::Euler(t.Euler);
      if (sign < 0) {
        Vec3 e = math::ToEuler(q);
        e.y = -e.y;
        q = math::Euler(e);
      }
      copy->transform().SetRotation(q);
      // The offset is turned by the sample's rotation alone, so changing `Transform.Euler` turns a
      // copy without shifting it.
      copy->transform().SetPosition(copy->transform().position() + sample.Rotation() * entry.NormalOffset);
    } else {
      copy->transform().SetRotation(math::Euler(t.Euler));
    }
  }
  return &container;
}
