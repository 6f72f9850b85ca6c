/*
 * Adds a graphic to its object's rectangle and remembers which one, so that disabling takes it out
 * of that same rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"

namespace engine {

void Graphic::OnEnable() { Enlist(); }

void Graphic::Enlist() {
  if (auto* rt = object().GetComponent<RectTransform>()) {
    rt->AddGraphic(this);
    drawnBy_ = Ref<RectTransform>(rt);
  }
}

void Graphic::OnDisable() {
  if (RectTransform* rt = drawnBy_.get()) rt->RemoveGraphic(this);
  drawnBy_.Reset();
}

}  // namespace engine
