#pragma once
// The on/off display of one flag: one element shown while it is set, the other while not.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoolData : public engine::Component {
 public:
  // Designer fields
  engine::Ref<engine::Object> _activeElement;
  engine::Ref<engine::Object> _inActiveElement;

  void SetValue(bool value);
  bool value() const { return _value; }

  static void Register();

 private:
  bool _value = false;
};
