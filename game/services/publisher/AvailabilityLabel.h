#pragma once
// Shows whether one kind of advertisement can be shown now, asking again every frame.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AvailabilityLabel : public engine::Component {
 public:
  static inline const engine::Vec4 kAvailableColor{0, 1, 0, 1};
  static inline const engine::Vec4 kNotAvailableColor{1, 0, 0, 1};

  // Designer fields
  engine::Ref<engine::Image> _availabilityImage;
  engine::Ref<engine::Text> _availabilityText;

  /// Keeps the checker and shows its answer.
  void Initialize(std::function<bool()> availabilityCheckerAction);
  void OnFrame() override;

  static void Register();

 private:
  /// "available" with green, or "not available" with red.
  void Show(bool available);
  std::function<bool()> _checker;
};
