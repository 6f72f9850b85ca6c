#pragma once
/// Registers the part definition records and the damage-table component. Registers the
/// foundation kinds first; safe to call more than once.
void RegisterVehiclePartsKinds();
