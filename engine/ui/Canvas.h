#pragma once
// A screen-space overlay canvas: the root of a UI tree. It scales from a reference resolution
// (a portrait phone screen by default) so the layout looks the same on every screen, and it
// places itself so that world units below it are screen pixels (origin bottom-left, z 0).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public Component {
 public:
  // Designer fields
  /// The screen size the layout was designed for, in pixels.
  Vec2 referenceResolution{1080, 1920};
  /// 0 scales with the width, 1 with the height, between blends the two (logarithmically).
  float matchWidthOrHeight = 0;
  /// Canvases draw in increasing order (ties: the order they were enabled in); the last drawn
  /// is on top and gets the pointer first.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  /// The canvas's size in canvas units (the screen's size divided by the scale).
  Vec2 size() const;
  /// The canvas's rectangle in its own local space (centred on its pivot, the screen centre).
  UiRect rect() const;
  /// The screen size the canvas lays out for (the renderer's final target).
  static Vec2 screenSize();

  /// Places the canvas object over the screen (layout calls this every frame).
  void Place();

  static void Register();

  /// Ties in `sortingOrder` draw in this order.
  uint64_t enableSerial() const { return enableSerial_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t enableSerial_ = 0;
};

}  // namespace engine
