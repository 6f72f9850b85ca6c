/*
 * Breaks a string into lines and adds them to an ImGui draw list, aligned within a rectangle in
 * the element's local space. Drawing and measuring share the line breaker and a per-thread buffer
 * of line ranges, which point into the string itself. Each line takes `fontSize` of height, so the
 * block's height is the line count times that. Widths come from the shared atlas font.
 */
#include "engine/ui/Text.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiDraw.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

namespace {

bool IsDefaultFont(const std::string& f) { return f.empty() || f == Text::kDefaultFont || f == "DejaVu Sans"; }

// Breaks `text` into lines: at newlines and, when `wrapWidth` > 0, at word boundaries.
void BreakLines(const ImFont& font, float size, const std::string& text, float wrapWidth,
                std::vector<std::pair<const char*, const char*>>& out) {
  out.clear();
  const char* s = text.data();
  const char* end = s + text.size();
  // CalcWordWrapPositionA takes a scale relative to the font's own size, not a size in units.
  const float scale = size / font.FontSize;
  while (s < end) {
    const char* nl = s;
    while (nl < end && *nl != '\n') ++nl;
    const char* lineEnd = nl;
    if (wrapWidth > 0 && s < nl) {
      const char* w = font.CalcWordWrapPositionA(scale, s, nl, wrapWidth);
      // A single word wider than the line still takes one character, so the loop moves on.
      if (w <= s) {
        unsigned int c = 0;
        w = s + std::max(1, ImTextCharFromUtf8(&c, s, nl));
      }
      if (w < nl) lineEnd = w;
    }
    out.emplace_back(s, lineEnd);
    s = lineEnd;
    if (s < end && *s == '\n') {
      ++s;
    } else if (s < nl) {
      while (s < nl && (*s == ' ' || *s == '\t')) ++s;  // a wrapped line starts at its word
    }
  }
  // The loop stops at the end of the text, so the empty line after a final newline is added here:
  // "a\n" makes two lines.
  if (!text.empty() && text.back() == '\n') out.emplace_back(end, end);
}

// Overwritten by each BreakLines call on the thread; the ranges are valid only while the string
// they came from is unchanged.
thread_local std::vector<std::pair<const char*, const char*>> t_lines;

}  // namespace

Vec2 Text::preferredSize() const {
  const ImFont* f = FontAtlas::Shared().nativeFont();
  // Width 0 turns wrapping off, so the result ignores `wrap` and the current rectangle.
  BreakLines(*f, fontSize, text, 0, t_lines);
  float w = 0;
  for (auto [b, e] : t_lines) w = std::max(w, f->CalcTextSizeA(fontSize, FLT_MAX, 0, b, e).x);
  return Vec2(w, fontSize * static_cast<float>(t_lines.size()));
}

void Text::Draw(ImDrawList& list, const UiRect& r) {
  if (text.empty() || !(fontSize > 0) || !std::isfinite(fontSize)) return;
  if (checkedFont_ != font) {
    checkedFont_ = font;
    // The set is shared by all labels, so a font name is reported once, however many use it, until
    // Ui::Reset clears the set.
    if (!IsDefaultFont(font) && detail::Ui().reportedFonts.insert(font).second)
      Log::Warning(Format("Text on '{0}': font '{1}' not found; using {2}", object().name(), font, kDefaultFont));
  }
  Vec4 c = drawColor();
  if (!(c.a > 0)) return;
  const ImU32 col = ui::PackColor(c);
  const ImFont* f = FontAtlas::Shared().nativeFont();
  if (!std::isfinite(r.min.x + r.min.y + r.size.x + r.size.y)) return;
  BreakLines(*f, fontSize, text, wrap ? r.size.x : 0, t_lines);
  // Relies on the order of TextAnchor: MiddleRight is 5, so column is 5 % 3 = 2 and row is 5 / 3 =
  // 1.
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float total = fontSize * static_cast<float>(t_lines.size());
  // y down from the rectangle's top edge (at -max.y in the list's space).
  float top = -r.max().y;
  // Two lines of 32 in a height of 100 leave 36 free, so middle moves down 18 and lower 36. Text
  // taller than the rectangle gets a negative shift and spills over the top.
  if (row == 1) top += (r.size.y - total) * 0.5f;
  else if (row == 2) top += r.size.y - total;
  float y = top;
  for (auto [b, e] : t_lines) {
    // Blank lines emit nothing but still advance y.
    if (b < e) {
      float w = column == 0 ? 0 : f->CalcTextSizeA(fontSize, FLT_MAX, 0, b, e).x;
      float x = r.min.x;
      if (column == 1) x += (r.size.x - w) * 0.5f;
      else if (column == 2) x += r.size.x - w;
      list.AddText(f, fontSize, ImVec2(x, y), col, b, e);
    }
    y += fontSize;
  }
}

void Text::Register() {
  RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
  Kind<Text>("Text")
      .Field("color", &Text::color)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Operation("SetText", &Text::SetText);
}

}  // namespace engine
