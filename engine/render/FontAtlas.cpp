/*
 * Builds the shared atlas through Dear ImGui, copies its pixels into an engine texture and
 * converts glyph metrics from y-down to y-up. The row flip in the constructor and the flipped V
 * coordinates in FindGlyph belong together: changing one alone turns the text upside down or picks
 * the wrong glyphs.
 */
#include "engine/render/FontAtlas.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include <imgui.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<FontAtlas>& Instance() {
  static std::unique_ptr<FontAtlas> atlas;
  return atlas;
}
}  // namespace

FontAtlas& FontAtlas::Shared() {
  if (!Instance()) Instance().reset(new FontAtlas());
  return *Instance();
}

void FontAtlas::Release() { Instance().reset(); }

FontAtlas::FontAtlas() : atlas_(IM_NEW(ImFontAtlas)()) {
  if (std::filesystem::exists(kDefaultFont)) font_ = atlas_->AddFontFromFileTTF(kDefaultFont, kPixelSize);
  if (!font_) {
    Log::Warning(Format("Font '{0}' not found; using the built-in font", kDefaultFont));
    ImFontConfig cfg;
    cfg.SizePixels = kPixelSize;
    font_ = atlas_->AddFontDefault(&cfg);
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // The pixels stay owned by the ImGui atlas, so they are copied out and not freed here.
  atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
  texture_ = std::make_shared<Texture>(w, h, "Font atlas");
  // The atlas is top-down; our textures are bottom-up.
  for (int y = 0; y < h; ++y)
    std::memcpy(&texture_->pixels()[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4],
                pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, static_cast<size_t>(w) * 4);
  texture_->wrap = TextureWrap::Clamp;
  texture_->Apply();
}

// Pointers from nativeAtlas() and nativeFont() die here, so the UI must stop using them before
// Release().
FontAtlas::~FontAtlas() { IM_DELETE(atlas_); }

Glyph FontAtlas::FindGlyph(uint32_t codepoint) const {
  Glyph g;
  // Larger codepoints must not reach the cast: in a 16-bit ImWchar, 0x1F600 would become 0xF600,
  // another character.
  const ImFontGlyph* ig = codepoint <= 0xFFFF ? font_->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) : nullptr;
  if (!ig) ig = font_->FindGlyph(static_cast<ImWchar>('?'));
  if (!ig) return g;
  float asc = font_->Ascent;
  // The library measures y down from the top of the line; ours runs up from the baseline.
  g.min = Vec2(ig->X0, asc - ig->Y1);
  g.max = Vec2(ig->X1, asc - ig->Y0);
  // The bottom edge takes V1, the library's lower edge: V1 = 0.25 becomes 0.75.
  g.uvMin = Vec2(ig->U0, 1 - ig->V1);
  g.uvMax = Vec2(ig->U1, 1 - ig->V0);
  g.advance = ig->AdvanceX;
  g.visible = ig->Visible != 0;
  return g;
}

float FontAtlas::lineHeight() const { return font_->FontSize; }
float FontAtlas::ascent() const { return font_->Ascent; }

}  // namespace engine
