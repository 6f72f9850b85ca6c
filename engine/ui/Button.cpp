/*
 * Keeps a button in the shared UI list while it is enabled, and handles its clicks and tint. Click
 * and ApplyTint read interactable at each call, so changing it needs no further notice. The
 * graphic to tint is looked up anew each time through target.
 */
#include "engine/ui/Button.h"

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

// Returns null when the object has no graphic at all, so callers test the result.
Graphic* Button::target() {
  if (Graphic* g = targetGraphic.get()) return g;
  // The rectangle knows its enabled graphics without a search through the components.
  if (auto it = detail::Ui().rects.find(&object()); it != detail::Ui().rects.end() && !it->second->graphics().empty())
    return it->second->graphics().front();
  return object().GetComponent<Graphic>();
}

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::ApplyTint() {
  // Disabled wins over pressed: a button switched off while held shows disabledColor.
  if (Graphic* g = target()) g->SetTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnEnable() { detail::Enlist(detail::Ui().buttons, this); }

void Button::OnDisable() {
  detail::Delist(detail::Ui().buttons, this);
  // Otherwise a button disabled while held would come back pressed.
  pressed_ = false;
  // The tint multiplies the graphic's colour, so all ones restores it.
  if (Graphic* g = target()) g->SetTint(Vec4(1));
}

void Button::Register() {
  Kind<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onClick", &Button::onClick)
      .Operation("SetInteractable", &Button::SetInteractable)
      .Operation("Click", &Button::Click);
}

}  // namespace engine
