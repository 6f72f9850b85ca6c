#pragma once
// The game's one font atlas: DejaVu Sans rasterised once, used by world-space text and shared
// with the UI (whose drawing library reads the same atlas). With the font file missing it falls
// back to the drawing library's built-in font and logs one line.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct ImFontAtlas;
struct ImFont;

namespace engine {

struct Glyph {
  /// Quad corners relative to the pen on the baseline, in atlas pixels, y up.
  Vec2 min{0}, max{0};
  /// Texture coordinates of those corners (our bottom-up convention).
  Vec2 uvMin{0}, uvMax{0};
  float advance = 0;
  bool visible = false;
};

class FontAtlas {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr float kPixelSize = 32;

  /// Built on first use.
  static FontAtlas& Shared();
  /// Frees the shared atlas (the next use builds it again).
  static void Release();

  const TexturePtr& texture() const { return texture_; }
  /// The glyph of `codepoint`, or of '?' when the atlas lacks it.
  Glyph FindGlyph(uint32_t codepoint) const;
  /// Baseline-to-baseline distance and the ascent, in atlas pixels.
  float lineHeight() const;
  float ascent() const;
  /// For the UI layer, which draws with the same atlas.
  ImFontAtlas* nativeAtlas() const { return atlas_; }
  ImFont* nativeFont() const { return font_; }

  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

 private:
  FontAtlas();
  ImFontAtlas* atlas_ = nullptr;
  ImFont* font_ = nullptr;
  TexturePtr texture_;
};

}  // namespace engine
