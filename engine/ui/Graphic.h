#pragma once
// What every drawn UI element shares: a colour (with alpha) and whether it catches the pointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

struct ImDrawList;

namespace engine {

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

  /// Appends the element's geometry for `rect` (its rectangle in local space) to `list`, with
  /// y pointing down (the drawing library's way); the UI turns it to the screen afterwards.
  virtual void Draw(ImDrawList& list, const UiRect& rect) = 0;

  /// Joins its object's rectangle, to be drawn in it (enable does it).
  void Enlist();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec4 tint_{1, 1, 1, 1};
  // The rectangle this graphic drew itself in the draw list of.
  Ref<RectTransform> drawnBy_;
};

}  // namespace engine
