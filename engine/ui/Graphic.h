#pragma once
// What every drawn UI element shares: a colour (with alpha) and whether it catches the pointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct ImDrawList;

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  // Designer fields
  /// Multiplies the element's pixels; alpha 0 draws nothing.
  Vec4 color{1, 1, 1, 1};
  /// The element catches the pointer (a modal panel's background): a pointer over it reaches
  /// neither the elements below nor scene objects. Buttons and sliders catch it on their own.
  bool raycastTarget = false;

  /// The colour drawn: `color` times the tint of a button using this graphic.
  Vec4 drawColor() const { return color * tint_; }
  void SetTint(Vec4 tint) { tint_ = tint; }

  /// Appends the element's geometry to `list`, in the rectangle's local space with y pointing
  /// down (the drawing library's way); the UI turns it to the screen afterwards.
  virtual void Draw(ImDrawList& list, const RectTransform& rect) = 0;

 private:
  Vec4 tint_{1, 1, 1, 1};
};

}  // namespace engine
