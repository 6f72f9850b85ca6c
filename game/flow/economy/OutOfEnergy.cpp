#include "game/flow/economy/OutOfEnergy.h"

#include "engine/data/Registry.h"

void OutOfEnergy::Show() {
  OutOfEnergy* registered = _instance.get();
  if (!registered) return;
  if (engine::Object* window = registered->outOfFuelWindow.get()) window->SetActive(true);
}

void OutOfEnergy::Hide() {
  if (engine::Object* window = outOfFuelWindow.get()) window->SetActive(false);
}

void OutOfEnergy::OnEnable() { _instance = this; }

void OutOfEnergy::Register() {
  engine::Kind<OutOfEnergy>("OutOfEnergy")
      .Field("outOfFuelWindow", &OutOfEnergy::outOfFuelWindow)
      .Operation("Hide", &OutOfEnergy::Hide);
}
