/*
 * Turns one flag into two opposite object states; a missing element is skipped.
 */
#include "game/services/publisher/BoolData.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"

void BoolData::SetValue(bool value) {
  // Stored before the switching, so code set off by SetActive already reads the new value.
  _value = value;
  if (engine::Object* on = _activeElement.get()) on->SetActive(value);
  if (engine::Object* off = _inActiveElement.get()) off->SetActive(!value);
}

void BoolData::Register() {
  engine::Kind<BoolData>("BoolData")
      .Field("_activeElement", &BoolData::_activeElement)
      .Field("_inActiveElement", &BoolData::_inActiveElement)
      .Operation("SetValue", &BoolData::SetValue);
}
