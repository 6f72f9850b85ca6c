#pragma once
// The Escape key of the desktop game. A window that Escape backs out of carries one of these
// with the bindings that close it (the same as its close button's); while windows are open,
// Escape backs out of the one opened last. With none open, Escape opens the settings screen
// that registered itself with `SetSettingsOpener` (a game without one says so once in the log).
// One poller in the scene (`opensSettings`) reads the key, so Escape acts once per press.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

class BackOnEscape : public engine::Component {
 public:
  // Designer fields
  /// What backing out of this window does.
  engine::SceneEvent onBack;
  /// The scene's poller: always on, closes nothing itself; Escape here opens the settings.
  bool opensSettings = false;
  /// The poller's way into the scene's settings screen (its bindings become the opener).
  engine::SceneEvent openSettings;

  /// The settings screen's way in; none: Escape with no window open only logs.
  static void SetSettingsOpener(std::function<void()> open);
  /// What one press of Escape does now (the poller calls it; tests may too).
  static void Press();
  /// Windows that Escape would back out of, the last opened last.
  static const std::vector<BackOnEscape*>& OpenWindows();

  void OnCreate() override;
  void OnTeardown() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  static void Register();
  static void ResetStatics();
};
