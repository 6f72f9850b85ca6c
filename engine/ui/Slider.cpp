/*
 * Keeps a number within a range and shows it through the horizontal anchors of a fill and a
 * handle. Pointer positions become a fraction of the slider's width and go through SetValue, which
 * raises the event only on a change. The new anchors move the rectangles at the next layout walk.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp would let NaN through, so a value that is not finite becomes the lower bound.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == value) return;
  value = v;
  UpdateVisuals();
  onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // A reversed range works too: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return std::clamp((Clamp(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* f = fillRect.get()) f->anchorMax.x = t;
  if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::SetValueFromScreen(Vec2 screen) {
  const auto* rt = object().GetComponent<RectTransform>();
  if (!rt) return;
  UiRect r = rt->rect();
  if (!(r.size.x > 0)) return;
  // Local space takes the slider's rotation and scale into account: with the left edge at -100 and
  // width 200, local x 50 gives 150 / 200 = 0.75.
  Vec3 local = transform().InverseTransformPoint(Vec3(screen, 0));
  SetNormalizedValue((local.x - r.min.x) / r.size.x);
}

void Slider::OnEnable() { detail::Enlist(detail::Ui().sliders, this); }
void Slider::OnDisable() { detail::Delist(detail::Ui().sliders, this); }

void Slider::Register() {
  Kind<Slider>("Slider")
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation("SetValue", &Slider::SetValue);
}

}  // namespace engine
