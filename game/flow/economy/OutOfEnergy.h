#pragma once
// The out-of-energy window's owner. While switched on it is the one `Show` opens; it is held by
// weak handle, so a call after its scene is gone does nothing. `Show` is inline, so the flow
// manager opens the window without linking the economy module.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class OutOfEnergy : public engine::Component {
 public:
  /// The window to open (designer).
  engine::Ref<engine::Object> outOfFuelWindow;

  /// Opens the registered component's window; nothing when none was switched on.
  static void Show() {
    OutOfEnergy* registered = _instance.get();
    if (!registered) return;
    if (engine::Object* window = registered->outOfFuelWindow.get()) window->SetActive(true);
  }

  /// Closes the window (bound to its close button and to the refill's `OnGet` in scene data).
  void Hide() {
    if (engine::Object* window = outOfFuelWindow.get()) window->SetActive(false);
  }

  void OnEnable() override { _instance = this; }

  static void Register();

 private:
  static inline engine::Ref<OutOfEnergy> _instance;
};
