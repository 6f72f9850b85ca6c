#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

namespace {

// The top-level canvas on `o`, if any.
const Canvas* RootCanvasOn(const Object& o) {
  const Canvas* c = o.GetComponent<Canvas>();
  if (!c) return nullptr;
  for (const Object* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return nullptr;
  return c;
}

// The rectangle children of `o` lay out in: its own, or, for an object without one, its parent's.
UiRect RectOf(const Object& o) {
  if (const Canvas* c = RootCanvasOn(o)) return c->rect();
  if (const auto* rt = o.GetComponent<RectTransform>()) return rt->rect();
  return o.parent() ? RectOf(*o.parent()) : UiRect{};
}

}  // namespace

Vec2 RectTransform::AnchorPoint(const UiRect& p) const {
  return p.min + p.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

UiRect RectTransform::RectIn(const UiRect& p) const {
  Vec2 size = p.size * (anchorMax - anchorMin) + sizeDelta;
  return UiRect{-pivot * size, size};
}

UiRect RectTransform::parentRect() const { return object().parent() ? RectOf(*object().parent()) : UiRect{}; }

UiRect RectTransform::rect() const {
  if (const Canvas* c = RootCanvasOn(object())) return c->rect();
  return RectIn(parentRect());
}

Vec3 RectTransform::worldCenter() const { return transform().TransformPoint(Vec3(rect().center(), 0)); }

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  UiRect r = rect();
  Vec2 a = r.min, b = r.max();
  out[0] = transform().TransformPoint(Vec3(a.x, a.y, 0));
  out[1] = transform().TransformPoint(Vec3(a.x, b.y, 0));
  out[2] = transform().TransformPoint(Vec3(b.x, b.y, 0));
  out[3] = transform().TransformPoint(Vec3(b.x, a.y, 0));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return ContainsScreenPoint(screen, rect()); }

bool RectTransform::ContainsScreenPoint(Vec2 screen, const UiRect& local) const {
  // The element's plane is the canvas plane: invert the 2D part of its world matrix.
  const Mat4& m = transform().localToWorld();
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  if (!(std::abs(det) > 1e-12f)) return false;
  Vec2 q = screen - Vec2(m[3][0], m[3][1]);
  Vec2 p((d * q.x - b * q.y) / det, (-c * q.x + a * q.y) / det);
  return local.Contains(p);
}

void RectTransform::Apply(const UiRect& parent) {
  laidOut_ = RectIn(parent);
  Vec2 anchor = AnchorPoint(parent);
  Vec3 lp = transform().localPosition();
  // Moved by code since we placed it: keep the move.
  if (placed_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPosition = Vec2(lp) - lastAnchor_;
  Vec2 target = anchor + anchoredPosition;
  // Broken numbers (a NaN size from code) leave the element where it is.
  if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
  if (lp.x != target.x || lp.y != target.y) transform().SetLocalPosition(Vec3(target, lp.z));
  written_ = target;
  lastAnchor_ = anchor;
  placed_ = true;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition = p;
  placed_ = false;
  Apply(parentRect());
}

void RectTransform::SetSizeDelta(Vec2 s) {
  sizeDelta = s;
  Apply(parentRect());
}

void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - parentRect().size * (anchorMax - anchorMin)); }

RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      anchorMin(o.anchorMin),
      anchorMax(o.anchorMax),
      pivot(o.pivot),
      anchoredPosition(o.anchoredPosition),
      sizeDelta(o.sizeDelta),
      laidOut_(o.laidOut_),
      written_(o.written_),
      lastAnchor_(o.lastAnchor_),
      placed_(o.placed_) {}

void RectTransform::AddGraphic(Graphic* g) {
  if (std::find(graphics_.begin(), graphics_.end(), g) == graphics_.end()) graphics_.push_back(g);
}
void RectTransform::RemoveGraphic(Graphic* g) { std::erase(graphics_, g); }

void RectTransform::OnCreate() {
  detail::Ui().rects[&object()] = this;
  // Graphics enabled before this rectangle existed draw in it from now on.
  for (const auto& c : object().components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->Enlist();
  // Placed at once, so code that moves the element before the first layout keeps its move.
  if (const Canvas* c = RootCanvasOn(object())) laidOut_ = c->rect();
  else Apply(parentRect());
}

void RectTransform::OnTeardown() {
  auto& rects = detail::Ui().rects;
  if (auto it = rects.find(&object()); it != rects.end() && it->second == this) rects.erase(it);
}

void RectTransform::Register() {
  Kind<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
