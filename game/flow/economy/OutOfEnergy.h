#pragma once
// The out-of-energy window's owner. While switched on it is the one `Show` opens; it is held by
// weak handle, so a call after its scene is gone does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class OutOfEnergy : public engine::Component {
 public:
  /// The window to open (designer).
  engine::Ref<engine::Object> outOfFuelWindow;

  /// Opens the registered component's window; nothing when none was switched on.
  static void Show();
  /// Closes the window (bound to its close button and to the refill's `OnGet` in scene data).
  void Hide();

  void OnEnable() override;

  static void Register();

 private:
  static inline engine::Ref<OutOfEnergy> _instance;
};
