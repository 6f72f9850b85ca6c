#pragma once
// The launch button: interactable exactly while the player has placed a part of their own on
// the construction grid (the level's preset boxes do not count).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class StartButton : public engine::Component {
 public:
  /// Follows `Grid::PartPlaced()`.
  void UpdateState();

  void OnCreate() override;
  void OnStart() override { UpdateState(); }
  void OnTeardown() override;

  static void Register();

 private:
  engine::Ref<engine::Button> _button;
};
