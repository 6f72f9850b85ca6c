#include "game/vehicle/parts/Car.h"

#include "engine/data/Registry.h"

void Car::ResetStatics() {
  _instance.Reset();
  _follow.Reset();
}

void Car::OnCreate() { _instance = this; }

void Car::Register() { engine::Kind<Car>("Car").Field("controlSmooth", &Car::controlSmooth); }
