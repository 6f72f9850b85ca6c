#pragma once
// Sizes the cells of the grid on its object to one full-width column of rows 150 units high,
// from the width of `_rectTransform` in its first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class GridLayoutComponent : public engine::Component {
 public:
  static constexpr float kRowHeight = 150;

  // Designer fields
  engine::Ref<engine::RectTransform> _rectTransform;
  float width = 0;

  void OnStart() override;

  static void Register();
};
