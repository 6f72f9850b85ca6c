#pragma once
// What the game's screenshot tests share: a portrait phone window at half size (one canvas unit
// of the 1080 × 1920 reference is half a pixel) on the render tests' Xvfb, a colour comparison,
// and the pixel near the centre of an interface element (below a canvas, world units are
// screen pixels).
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

inline engine::RenderOptions PortraitWindow() {
  engine::RenderOptions o = engine::testing::WindowOptions();
  o.width = 540;
  o.height = 960;
  return o;
}

inline bool NearColour(engine::Vec4 a, engine::Vec4 b, float tol = 0.08f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

/// The screen pixel `dx`, `dy` pixels from the centre of `element`; (-1, -1, -1, -1) when it has
/// no rectangle.
inline engine::Vec4 PixelAtElement(const engine::Texture& image, engine::Object* element, int dx = 0, int dy = 0) {
  auto* rt = element ? element->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return engine::Vec4(-1);
  engine::Vec3 c = rt->worldCenter();
  return image.GetPixel(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
}
