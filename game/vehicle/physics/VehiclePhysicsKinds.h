#pragma once
/// Registers the wheel and surface kinds and every kind below them (the part classes).
void RegisterVehiclePhysicsKinds();
