#pragma once
// A text label on the canvas, drawn from the font atlas the renderer shares with world-space
// text. `fontSize` is the line height in canvas units.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";

  // Designer fields
  /// UTF-8.
  std::string text;
  /// The atlas holds one face, DejaVu Sans; another name draws with it, with one log line.
  std::string font = kDefaultFont;
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Lines wider than the rectangle break at word boundaries.
  bool wrap = true;

  void SetText(std::string t) { text = std::move(t); }
  /// Width and height of the laid-out text in canvas units.
  Vec2 preferredSize() const;

  void Draw(ImDrawList& list, const UiRect& rect) override;

  static void Register();

 private:
  std::string checkedFont_;
};

}  // namespace engine
