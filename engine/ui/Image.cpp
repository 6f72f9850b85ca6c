#include "engine/ui/Image.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Registry.h"
#include "engine/render/RenderKinds.h"
#include "engine/ui/detail/UiDraw.h"

namespace engine {

void Image::Draw(ImDrawList& list, const UiRect& r) {
  if (!std::isfinite(r.min.x + r.min.y + r.size.x + r.size.y)) return;
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!(fill > 0)) return;
  const Texture* tex = sprite.texture.get();
  Vec2 lo = r.min, hi = r.max();
  // The sprite's rectangle in 0..1, v from the bottom. It is inset by half a texel, so bilinear
  // filtering never reaches across the texture's edge (shared textures may repeat).
  Vec2 uvLo(0), uvHi(1);
  if (tex && tex->width() > 0 && tex->height() > 0) {
    Vec2 size(static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    Vec4 px = sprite.rect;
    if (!(px.z > 0 && px.w > 0)) px = Vec4(0, 0, size.x, size.y);
    uvLo = (Vec2(px.x, px.y) + 0.5f) / size;
    uvHi = (Vec2(px.x + px.z, px.y + px.w) - 0.5f) / size;
  }
  if (fillMethod == FillMethod::Horizontal) {
    hi.x = lo.x + (hi.x - lo.x) * fill;
    uvHi.x = uvLo.x + (uvHi.x - uvLo.x) * fill;
  } else {
    hi.y = lo.y + (hi.y - lo.y) * fill;
    uvHi.y = uvLo.y + (uvHi.y - uvLo.y) * fill;
  }
  ImU32 col = ui::PackColor(drawColor());
  // Local y up turned to the list's y down: the top edge is at -hi.y; v counts from the top.
  ImVec2 a(lo.x, -hi.y), b(hi.x, -lo.y);
  if (tex) list.AddImage(const_cast<Texture*>(tex), a, b, ImVec2(uvLo.x, 1 - uvHi.y), ImVec2(uvHi.x, 1 - uvLo.y), col);
  else list.AddRectFilled(a, b, col);
}

void Image::Register() {
  RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
  Kind<Image>("Image")
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod);
}

}  // namespace engine
