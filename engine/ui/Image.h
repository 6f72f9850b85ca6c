#pragma once
// A sprite (or a plain colour) stretched over the element's rectangle, optionally only partly
// filled (progress bars, timers).
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  // Designer fields
  /// The texture and its pixel rectangle ({"texture": "ui/Coin", "rect": [x, y, w, h]}); an
  /// empty rectangle is the whole texture, no texture draws plain colour.
  Sprite sprite;
  /// The filled part, 0..1 (clamped), from the left (horizontal) or the bottom (vertical).
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;

  void SetSprite(Sprite s) { sprite = std::move(s); }

  void Draw(ImDrawList& list, const UiRect& rect) override;

  static void Register();
};

}  // namespace engine
