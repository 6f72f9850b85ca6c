#pragma once
// A horizontal slider: a value between `minValue` and `maxValue`, shown by stretching
// `fillRect` and placing `handleRect` (both inside the slider), set by pressing or dragging
// along it while interactable.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public Component {
 public:
  // Designer fields
  float minValue = 0;
  float maxValue = 1;
  /// Read every frame by the layout, so setting it directly moves the bar too.
  float value = 0;
  bool wholeNumbers = false;
  bool interactable = true;
  /// Its right anchor follows the value (anchors 0..t).
  Ref<RectTransform> fillRect;
  /// Its horizontal anchors sit at the value.
  Ref<RectTransform> handleRect;
  /// Raised by SetValue and by the pointer when the value changes.
  SceneEvent onValueChanged;

  /// Clamps (and rounds, with whole numbers), raising onValueChanged on a change.
  void SetValue(float v);
  /// The value as 0..1 of the range (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  /// Moves the fill and the handle to the value (layout calls it).
  void UpdateVisuals();
  /// The value under a screen point (pressing and dragging).
  void SetValueFromScreen(Vec2 screen);

  static void Register();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float Clamp(float v) const;
};

}  // namespace engine
