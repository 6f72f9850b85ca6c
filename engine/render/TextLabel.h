#pragma once
// World-space text from the shared font atlas, laid out on the object's x-y plane and readable
// from its -z side (by a camera looking along +z). `fontSize` is the line height in world units.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextLabel : public Renderer {
 public:
  TextLabel();
  TextLabel(const TextLabel& other);

  const std::string& text() const { return text_; }
  /// UTF-8; a malformed byte shows as '?'.
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  Vec4 color() const { return color_; }
  void SetColor(Vec4 color);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);

  RendererKind kind() const override { return RendererKind::Text; }
  const Mesh* drawMesh() const override;

  void OnCreate() override;

 private:
  void Rebuild() const;

  std::string text_;
  float fontSize_ = 1;
  Vec4 color_{1};
  TextAlignment alignment_ = TextAlignment::Center;
  MeshPtr mesh_;
  mutable bool dirty_ = true;
};

}  // namespace engine
