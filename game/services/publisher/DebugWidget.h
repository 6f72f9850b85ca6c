#pragma once
// The draggable button that opens the debug panel. A tap opens a new panel each time; a drag
// moves the widget and, when it ends, stores where it was dropped, so the next launch shows it
// there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

class DebugWidget : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr const char* kPositionXKey = "Kestrova.DebugWidgetPositionX";
  static constexpr const char* kPositionYKey = "Kestrova.DebugWidgetPositionY";

  // Designer fields
  /// The panel template, instantiated by a tap.
  engine::Ref<engine::Object> _debugPanel;
  /// The widget's own rectangle.
  engine::Ref<engine::RectTransform> _panel;
  /// The anchored position while none is stored.
  engine::Vec2 _defaultPosition{0, 0};

  /// Becomes the first child of its parent (drawn below its siblings) and takes the stored
  /// position, else `_defaultPosition`.
  void OnEnable() override;

  void OnPointerDown() override;
  /// A drag step that moved the pointer carries the widget's pivot to it.
  void OnPointerDrag() override;
  /// After a drag: stores the anchored position. Without one: opens the panel.
  void OnPointerUp() override;

  static void Register();

 private:
  engine::RectTransform* Rect();
  bool _isDrag = false;
  engine::Vec2 _lastPointer{0, 0};
};
