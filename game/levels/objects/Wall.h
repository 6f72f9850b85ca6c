#pragma once
// A breakable wall: a contact harder than `breakForce` switches the wall off and its broken
// version on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Wall : public engine::Component {
 public:
  /// The broken version, switched off in the scene (outside the wall's own object).
  engine::Ref<engine::Object> debris;
  /// Impulse (N·s) a contact must exceed.
  float breakForce = 0;

  void OnContactBegin(const engine::Contact& contact) override;

  static void Register();

 private:
  // Several contacts of one step reach the wall before its switch-off takes hold.
  bool _broken = false;
};
