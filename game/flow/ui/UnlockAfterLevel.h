#pragma once
// Shows an object only from a given level on: at creation `target` is shown exactly when the
// newest open level ("MaxLevel") is at least `levelId`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class UnlockAfterLevel : public engine::Component {
 public:
  int levelId = 0;
  engine::Ref<engine::Object> target;

  void OnCreate() override;

  static void Register();
};
