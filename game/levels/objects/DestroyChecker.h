#pragma once
// A prop that shatters on a hard hit: above `destroyForce` its intact model (the first child)
// and its body go, and its broken version is switched on. Once only.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class DestroyChecker : public engine::Component {
 public:
  /// The broken version, switched off in the scene (not inside the first child).
  engine::Ref<engine::Object> debris;
  /// Impulse (N·s) a contact must exceed to break the prop.
  float destroyForce = 0;

  bool Broken() const { return _block; }

  void OnContactBegin(const engine::Contact& contact) override;

  static void Register();

 private:
  bool _block = false;
};
