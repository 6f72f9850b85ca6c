#pragma once
// Level dressing: per enabled entry, copies of randomly drawn templates scattered along a
// spline by a density, in the container child "Random: {n}". Each entry seeds the shared
// generator with its number, so a layout comes out the same in the level tool and in play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "game/foundation/TransformData.h"
#include "game/levels/track/Spline.h"

struct TemplateRandomPlaceSettings {
  bool Disable = false;
  /// Candidates, one drawn per copy.
  std::vector<engine::Ref<engine::Object>> Templates;
  /// Even spacing instead of random distances.
  bool UseLinearPlacing = false;
  /// Copies per unit of spline length.
  float Density = 0;
  /// Place over the whole spline instead of MinMaxPlacing.
  bool UseFullLength = false;
  engine::Vec2 MinMaxPlacing{0};
  bool UseNormalPlacing = false;
  engine::Vec3 NormalOffset{0};
  DataExtension::TransformData Transform;
  /// The random spread of each of Transform's three vectors.
  DataExtension::TransformData RandomTransform;

  static void DescribeFields(engine::FieldList<TemplateRandomPlaceSettings>& f);
};

class TemplateRandomPlacer : public engine::Component {
 public:
  TemplateRandomPlacer() = default;
  TemplateRandomPlacer(const TemplateRandomPlacer& other)
      : engine::Component(other), spline_(other.spline_), placers_(other.placers_) {}

  Spline* GetSpline() const { return spline_.get(); }
  void SetSpline(Spline* spline);
  std::vector<TemplateRandomPlaceSettings>& Placers() { return placers_; }

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;

  void SetDirty() { isDirty_ = true; }
  void Rebuild();

  static void Register();

 private:
  engine::Object* PlaceEntry(int number, const TemplateRandomPlaceSettings& entry);

  engine::Ref<Spline> spline_;
  std::vector<TemplateRandomPlaceSettings> placers_;
  bool isDirty_ = false;
};
