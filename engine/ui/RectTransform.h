#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle. Units are canvas units
// (one unit is one screen pixel once the canvas has scaled); y runs up.
//
// The object's Transform stays the truth for where the element is: layout writes the local
// position (the pivot's place in the parent's space) from the anchors and `anchoredPosition`,
// and when code (a tween, a drag) moves the transform instead, the next layout takes the move
// over into `anchoredPosition`. Rotation and scale are the transform's own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

/// An axis-aligned rectangle: position of its bottom-left corner and its size.
struct UiRect {
  Vec2 min{0};
  Vec2 size{0};
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
 public:
  // Designer fields
  /// Corners of the anchor box in the parent's rectangle, 0..1 from its bottom-left.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point of this rectangle that sits at its position, 0..1 from its bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  /// The pivot's offset from the anchor point (the anchor box's point at `pivot`).
  Vec2 anchoredPosition{0};
  /// Size beyond the anchor box (the whole size when both anchors are equal).
  Vec2 sizeDelta{100, 100};

  /// The rectangle in this object's local space (the pivot at the origin).
  UiRect rect() const;
  /// The rectangle's centre in world space (screen pixels on a canvas), z included.
  Vec3 worldCenter() const;
  /// The rectangle's four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 out[4]) const;
  /// True when the screen point (pixels from the bottom-left) lies inside the rectangle, seen
  /// through the element's whole transform (rotation and scale included).
  bool ContainsScreenPoint(Vec2 screen) const;

  void SetAnchoredPosition(Vec2 p);
  void SetSizeDelta(Vec2 s);
  /// Keeps the anchors and sets `sizeDelta` so the rectangle gets `size`.
  void SetSize(Vec2 size);

  /// The next layout places the element from `anchoredPosition` alone, dropping any move of
  /// the transform by code since the last one (layout groups that own their children's places).
  void Reanchor() { placed_ = false; }
  /// Places the transform from the parent's rectangle (layout calls this top-down).
  void Apply(const UiRect& parentRect);
  /// The parent's rectangle (the canvas's for a top element); empty outside any canvas.
  UiRect parentRect() const;
  /// The rectangle given the parent's.
  UiRect RectIn(const UiRect& parentRect) const;

  /// The rectangle as the last layout found it (what drawing and hit tests use).
  const UiRect& laidOutRect() const { return laidOut_; }
  /// `ContainsScreenPoint` against a given local rectangle.
  bool ContainsScreenPoint(Vec2 screen, const UiRect& local) const;
  /// The enabled graphics on this object, drawn in this order.
  const std::vector<Graphic*>& graphics() const { return graphics_; }
  void AddGraphic(Graphic* g);
  void RemoveGraphic(Graphic* g);

  static void Register();

  RectTransform() = default;
  /// A copy keeps the designer fields and the placement; its graphics enlist themselves.
  RectTransform(const RectTransform& o);

  void OnCreate() override;
  void OnTeardown() override;

 private:
  UiRect laidOut_;
  std::vector<Graphic*> graphics_;
  Vec2 AnchorPoint(const UiRect& parentRect) const;
  // What layout last wrote, to tell a move by code from our own placement.
  Vec2 written_{0};
  Vec2 lastAnchor_{0};
  bool placed_ = false;
};

}  // namespace engine
