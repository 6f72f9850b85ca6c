/*
 * Turns UTF-8 text into a mesh of textured quads, one per visible glyph. Setters only mark the
 * mesh stale, and drawMesh rebuilds it on demand, so several changes between draws cost one
 * layout. Layout runs in atlas units, and a final pass aligns the lines and scales them to world
 * units.
 */
#include "engine/render/TextLabel.h"

#include "engine/render/FontAtlas.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at `i`, advancing it; malformed input gives '?'.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
  // start a sequence. For C3 A9, extra is 1, the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return '?';
  uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so decoding resumes there and a valid character after a
    // truncated one survives.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace

TextLabel::TextLabel() : mesh_(std::make_shared<Mesh>("Text")) {}
// The copy gets its own mesh, because a shared one would be overwritten by whichever label rebuilt
// last. Its stale mark starts true, so the first draw fills it.
TextLabel::TextLabel(const TextLabel& o)
    : Renderer(o), text_(o.text_), fontSize_(o.fontSize_), color_(o.color_), alignment_(o.alignment_),
      mesh_(std::make_shared<Mesh>("Text")) {}

void TextLabel::OnCreate() {
  if (!sharedMaterial()) {
    auto m = Material::Create("Unlit/Transparent");
    m->name = "Text";
    m->SetTexture("_MainTex", FontAtlas::Shared().texture());
    SetSharedMaterial(m);
  }
}

void TextLabel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}
void TextLabel::SetFontSize(float size) {
  fontSize_ = std::max(0.0f, size);
  dirty_ = true;
}
void TextLabel::SetColor(Vec4 color) {
  color_ = color;
  dirty_ = true;
}
void TextLabel::SetAlignment(TextAlignment a) {
  alignment_ = a;
  dirty_ = true;
}

const Mesh* TextLabel::drawMesh() const {
  if (dirty_) Rebuild();
  // Text with no visible glyphs, such as an empty string, draws nothing.
  return mesh_->positions.empty() ? nullptr : mesh_.get();
}

void TextLabel::Rebuild() const {
  dirty_ = false;
  Mesh& m = *mesh_;
  m.Clear();
  if (text_.empty()) return;
  const FontAtlas& atlas = FontAtlas::Shared();
  // The lower bound of 1 keeps an atlas without a line height from causing a division by zero.
  const float scale = fontSize_ / std::max(1.0f, atlas.lineHeight());
  std::vector<uint32_t> tris;
  // Lines are laid out first so each can be aligned on its own width.
  std::vector<std::pair<size_t, float>> lines;  // first vertex, width
  float penX = 0, penY = 0;
  size_t lineStart = 0;
  auto endLine = [&] {
    // penX is the finished line's total advance, which serves as its width for alignment.
    lines.emplace_back(lineStart, penX);
    lineStart = m.positions.size();
    penX = 0;
    penY -= atlas.lineHeight();
  };
  for (size_t i = 0; i < text_.size();) {
    uint32_t cp = NextCodePoint(text_, i);
    if (cp == '\n') {
      endLine();
      continue;
    }
    Glyph g = atlas.FindGlyph(cp);
    if (g.visible) {
      uint32_t base = static_cast<uint32_t>(m.positions.size());
      Vec2 lo = Vec2(penX, penY) + g.min, hi = Vec2(penX, penY) + g.max;
      m.positions.insert(m.positions.end(), {Vec3(lo.x, lo.y, 0), Vec3(lo.x, hi.y, 0), Vec3(hi.x, hi.y, 0), Vec3(hi.x, lo.y, 0)});
      m.uvs[0].insert(m.uvs[0].end(), {g.uvMin, Vec2(g.uvMin.x, g.uvMax.y), g.uvMax, Vec2(g.uvMax.x, g.uvMin.y)});
      // Corners run lower left, upper left, upper right, lower right, and the two triangles share
      // the diagonal from the first to the third.
      tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    penX += g.advance;
  }
  // Closes the last line, which has no newline of its own; text ending in a newline therefore
  // gains an empty line that counts towards the height.
  endLine();
  // Centre the block vertically on the object, then align each line and scale to world units.
  float blockHeight = static_cast<float>(lines.size()) * atlas.lineHeight();
  // The first baseline starts at 0. With two lines of height 40 and an ascent of 30, the shift is
  // 40 - 30 = 10, putting the block's top at 40 and its bottom at -40.
  float yShift = blockHeight * 0.5f - atlas.ascent();
  for (size_t l = 0; l < lines.size(); ++l) {
    size_t end = l + 1 < lines.size() ? lines[l + 1].first : m.positions.size();
    float w = lines[l].second;
    float xShift = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? -w * 0.5f : -w;
    for (size_t v = lines[l].first; v < end; ++v) {
      m.positions[v].x = (m.positions[v].x + xShift) * scale;
      m.positions[v].y = (m.positions[v].y + yShift) * scale;
    }
  }
  m.colors.assign(m.positions.size(), color_);
  m.normals.assign(m.positions.size(), Vec3(0, 0, -1));
  m.subMeshes = {std::move(tris)};
  m.RecalculateBounds();
}

}  // namespace engine
