#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

Vec2 Canvas::screenSize() {
  return Vec2(static_cast<float>(Graphics::screenWidth()), static_cast<float>(Graphics::screenHeight()));
}

float Canvas::scaleFactor() const {
  Vec2 screen = screenSize();
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
  // Blended in log space, so a screen twice as wide and half as tall scales by 1 at 0.5.
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float s = std::exp2(w + (h - w) * match);
  return std::isfinite(s) && s > 0 ? s : 1;
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

UiRect Canvas::rect() const {
  Vec2 s = size();
  return UiRect{-s * 0.5f, s};
}

void Canvas::Place() {
  Vec2 screen = screenSize();
  float s = scaleFactor();
  Transform& t = transform();
  Vec3 position(screen * 0.5f, 0);
  Vec3 scale(s, s, 1);
  // Set only on change: a transform write counts as a move for everything that watches them.
  if (t.position() != position) t.SetPosition(position);
  if (t.rotation() != math::Identity()) t.SetRotation(math::Identity());
  if (t.localScale() != scale) t.SetLocalScale(scale);
}

void Canvas::OnEnable() {
  enableSerial_ = ++detail::Ui().enableSerial;
  detail::Enlist(detail::Ui().canvases, this);
  Place();
}

void Canvas::OnDisable() { detail::Delist(detail::Ui().canvases, this); }

void Canvas::Register() {
  Kind<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
