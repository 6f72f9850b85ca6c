#pragma once
// Level dressing: per entry, a fixed number of copies of a template evenly between two
// distances along a spline, in the container child "{template}: {entry}". Rebuilds in the late
// frame after the spline changed (and once after it is switched on).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "game/foundation/TransformData.h"
#include "game/levels/track/Spline.h"

struct TemplatePlaceSettings {
  /// The object to copy; an entry without one places nothing.
  engine::Ref<engine::Object> Template;
  int Count = 1;
  /// First and last distance along the spline.
  engine::Vec2 MinMaxPlacing{0};
  /// Orient copies by the spline frame.
  bool UseNormalPlacing = false;
  /// Offset in the spline's sample frame (with UseNormalPlacing).
  engine::Vec3 NormalOffset{0};
  DataExtension::TransformData Transform;

  static void DescribeFields(engine::FieldList<TemplatePlaceSettings>& f);
};

class TemplatePlacer : public engine::Component {
 public:
  TemplatePlacer() = default;
  TemplatePlacer(const TemplatePlacer& other)
      : engine::Component(other), spline_(other.spline_), placers_(other.placers_) {}

  Spline* GetSpline() const { return spline_.get(); }
  void SetSpline(Spline* spline);
  const std::vector<TemplatePlaceSettings>& Placers() const { return placers_; }
  std::vector<TemplatePlaceSettings>& Placers() { return placers_; }

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;

  void SetDirty() { isDirty_ = true; }
  bool isDirty() const { return isDirty_; }
  void Rebuild();

  static void Register();

 private:
  engine::Object* PlaceEntry(size_t i, const TemplatePlaceSettings& entry);

  engine::Ref<Spline> spline_;
  std::vector<TemplatePlaceSettings> placers_;
  bool isDirty_ = false;
};

namespace placing {
/// A spline sample's world point: the spline object's world rotation and position, not its scale.
engine::Vec3 WorldPoint(const Spline& spline, const CurveSample& sample);
}  // namespace placing
