#pragma once
// A sprite (or a plain colour) stretched over the element's rectangle, optionally only partly
// filled (progress bars, timers).
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  // Designer fields
  /// A PNG under the assets folder ("ui/coin" or "ui/coin.png"); empty draws plain colour.
  /// A file that cannot be read draws plain colour, with one log line per path.
  std::string sprite;
  /// The filled part, 0..1 (clamped), from the left (horizontal) or the bottom (vertical).
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;

  /// A sprite made by code; it replaces the path until `sprite` is changed.
  void SetSprite(Sprite s);
  /// The sprite drawn (its texture is none for plain colour).
  const Sprite& currentSprite();

  void Draw(ImDrawList& list, const UiRect& rect) override;

  static void Register();

 private:
  Sprite loaded_;
  std::string loadedPath_;
  bool resolved_ = false;
};

}  // namespace engine
