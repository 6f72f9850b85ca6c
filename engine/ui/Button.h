#pragma once
// A clickable element: a click is a press and a release over the button while it is
// interactable. `onClick` holds the scene's bindings and the listeners code adds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component {
 public:
  // Designer fields
  bool interactable = true;
  /// The graphic tinted by the state; none: the first graphic on the button's object.
  Ref<Graphic> targetGraphic;
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  SceneEvent onClick;

  void SetInteractable(bool value) { interactable = value; }
  /// True while the pointer that pressed the button is held.
  bool isPressed() const { return pressed_; }
  /// Clicks the button as the pointer would (nothing when it is not interactable).
  void Click();

  /// Sets the target graphic's tint from the state (the UI does it every frame).
  void ApplyTint();

  static void Register();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Ui;
  Graphic* target();
  bool pressed_ = false;
};

}  // namespace engine
