/*
 * Listens for parts created in the merge zone and on the grid, and answers a merged one with a
 * short-lived particle burst at its position.
 */
#include "game/vehicle/construction/MergeEffect.h"

#include "engine/data/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Part.h"

void MergeEffect::OnCreate() {
  MergeGrid::OnAddPart.Add(this, &MergeEffect::OnAddPart);
  Grid::OnAddPart.Add(this, &MergeEffect::OnAddPart);
}

void MergeEffect::OnTeardown() {
  // Both events are static and can outlive this component, so the handlers added in OnCreate have
  // to come off here.
  MergeGrid::OnAddPart.Remove(this, &MergeEffect::OnAddPart);
  Grid::OnAddPart.Remove(this, &MergeEffect::OnAddPart);
}

void MergeEffect::OnAddPart(Part* part, bool merged) {
  // Parts that the merge zone restores from storage or makes by a split arrive with merged false
  // and get no burst.
  if (!merged || !part || !particles) return;
  engine::Object* burst =
      engine::Object::Instantiate(*particles, part->transform().position(), engine::Quat(1, 0, 0, 0));
  for (engine::ParticleSystem* ps : burst->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play(false);
  // Each burst is removed once it has played, so merges leave no objects behind.
  engine::Object::Destroy(burst, lifetime);
}

void MergeEffect::Register() {
  engine::Kind<MergeEffect>("MergeEffect").Field("particles", &MergeEffect::particles).Field("lifetime", &MergeEffect::lifetime);
}

