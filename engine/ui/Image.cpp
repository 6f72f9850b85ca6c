#include "engine/ui/Image.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiDraw.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

namespace {

// Sprites are shared by path for as long as some image holds them.
TexturePtr LoadSprite(const std::string& path, const std::string& who) {
  auto& cache = detail::Ui().sprites;
  auto& reported = detail::Ui().reportedSprites;
  if (auto t = cache[path].lock()) return t;
  if (reported.count(path)) return nullptr;
  std::string file = path;
  if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
  // Paths stay inside the assets folder.
  bool safe = file[0] != '/' && file.find("..") == std::string::npos;
  std::ifstream in(Application::assetsPath() + "/" + file, std::ios::binary);
  if (!safe || !in) {
    if (reported.insert(path).second)
      Log::Warning(Format("Image on '{0}': sprite '{1}' not found; drawing plain colour", who, path));
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that is no image is reported by the decoder, once per path thanks to the cache below.
  TexturePtr t = Texture::Decode(bytes, Format("sprite '{0}' (image on '{1}')", path, who));
  if (!t) {
    reported.insert(path);
    return nullptr;
  }
  // A sprite covers its rectangle once: clamped, so its edges do not bleed in from the far side.
  t->wrap = TextureWrap::Clamp;
  cache[path] = t;
  return t;
}

}  // namespace

void Image::SetSprite(Sprite s) {
  loaded_ = std::move(s);
  loadedPath_ = sprite;
  resolved_ = true;
}

const Sprite& Image::currentSprite() {
  if (!resolved_ || loadedPath_ != sprite) {
    loadedPath_ = sprite;
    resolved_ = true;
    loaded_ = sprite.empty() ? Sprite{} : Sprite::Whole(LoadSprite(sprite, object().name()));
  }
  return loaded_;
}

void Image::Draw(ImDrawList& list, const UiRect& r) {
  const Sprite& s = currentSprite();
  if (!std::isfinite(r.min.x + r.min.y + r.size.x + r.size.y)) return;
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!(fill > 0)) return;
  Vec2 lo = r.min, hi = r.max();
  // Our sprite rectangle in 0..1, v from the bottom.
  Vec2 uvLo(0), uvHi(1);
  if (s.texture && s.texture->width() > 0 && s.texture->height() > 0) {
    Vec2 size(static_cast<float>(s.texture->width()), static_cast<float>(s.texture->height()));
    uvLo = Vec2(s.rect.x, s.rect.y) / size;
    uvHi = Vec2(s.rect.x + s.rect.z, s.rect.y + s.rect.w) / size;
  }
  if (fillMethod == FillMethod::Horizontal) {
    hi.x = lo.x + (hi.x - lo.x) * fill;
    uvHi.x = uvLo.x + (uvHi.x - uvLo.x) * fill;
  } else {
    hi.y = lo.y + (hi.y - lo.y) * fill;
    uvHi.y = uvLo.y + (uvHi.y - uvLo.y) * fill;
  }
  ImU32 col = ui::PackColor(drawColor());
  // Local y up turned to the list's y down: the top edge is at -hi.y.
  ImVec2 a(lo.x, -hi.y), b(hi.x, -lo.y);
  if (s.texture) list.AddImage(const_cast<Texture*>(s.texture.get()), a, b, ImVec2(uvLo.x, 1 - uvHi.y), ImVec2(uvHi.x, 1 - uvLo.y), col);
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
