/*
 * Registers the de-merge area under its kind name, without fields.
 */
#include "game/vehicle/construction/DeMergeCell.h"

#include "engine/data/Registry.h"

void DeMergeCell::Register() { engine::Kind<DeMergeCell>("DeMergeCell"); }
