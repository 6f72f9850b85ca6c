/*
 * Tells the engine's registry which fields and operations of the part classes data can name.
 * RegisterPartKinds calls one Register per class, and each Register here pairs text names with
 * member pointers in a single chain. The parts here start that chain from PartKind, except the
 * propeller and rocket, which start from TurboKind to gain the thrust fields; the plain components
 * start from engine::Kind directly. The registry receives the strings, so a member can be renamed
 * in code as long as its string stays the same.
 */
#include "game/vehicle/parts/PartKinds.h"

#include "engine/data/Registry.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/DestroyAudio.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/HitSound.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/MaterialChanger.h"
#include "game/vehicle/parts/MaterialProvider.h"
#include "game/vehicle/parts/ParticleChanger.h"
#include "game/vehicle/parts/ParticleReward.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RPMParticleEffect.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/TntPart.h"
#include "game/vehicle/parts/TurboAnimator.h"
#include "game/vehicle/parts/TurboAudio.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "game/vehicle/parts/VehiclePartsKinds.h"
#include "game/vehicle/parts/WheelPart.h"

namespace {
// The fields every part shares; `Part` is abstract, so each class lists them itself.
template <class T>
engine::Kind<T> PartKind(const char* name) {
  // connectionSides is a set of side flags, so it is read and written as its integer.
  return engine::Kind<T>(name)
      .Field("Level", &T::Level)
      .Field("breakForce", &T::breakForce)
      .Field("canPlaceToMerge", &T::canPlaceToMerge)
      .Field("type", &T::type)
      .Field("connectionSides", &T::connectionSides);
}
// The thrust parts' designer fields on top of the shared ones.
template <class T>
engine::Kind<T> TurboKind(const char* name) {
  // The members are named through T, so using this for a class without thrust fields fails to
  // compile instead of registering a partial kind.
  return PartKind<T>(name).Field("force", &T::force).Field("maxSpeed", &T::maxSpeed).Field("forceFormula", &T::forceFormula);
}
}  // namespace

void GridPart::Register() { PartKind<GridPart>("GridPart"); }
void MainPart::Register() { PartKind<MainPart>("MainPart"); }
// A TNT box is a MainPart, yet its chain starts from the shared part fields and not from
// MainPart's registration. The collider array stays out because it is scratch space for one
// explosion.
void TntPart::Register() {
  PartKind<TntPart>("TntPart")
      .Field("particles", &TntPart::particles)
      .Field("explosionForce", &TntPart::explosionForce)
      .Field("explosionRadius", &TntPart::explosionRadius);
}
// The box id and the impact threshold are not listed, because Initialize supplies them.
void PlayerPart::Register() {
  PartKind<PlayerPart>("PlayerPart")
      .Field("Follow", &PlayerPart::Follow)
      .Field("ragdoll", &PlayerPart::ragdoll)
      .Field("debris", &PlayerPart::debris);
}
void PropellerPart::Register() { TurboKind<PropellerPart>("PropellerPart"); }
void RocketPart::Register() { TurboKind<RocketPart>("RocketPart"); }
// brakeForce is the umbrella's own field and one letter away from the shared breakForce, which the
// launch joints use. Both names exist on this kind, so a mix-up is still a valid field.
void UmbrellaPart::Register() {
  PartKind<UmbrellaPart>("UmbrellaPart").Field("renderer", &UmbrellaPart::renderer).Field("brakeForce", &UmbrellaPart::brakeForce);
}
void WheelPart::Register() { PartKind<WheelPart>("WheelPart").Field("breakWheelForce", &WheelPart::breakWheelForce); }

void DestroyAudio::Register() { engine::Kind<DestroyAudio>("DestroyAudio").Field("vibroType", &DestroyAudio::vibroType); }
void HitSound::Register() {
  engine::Kind<HitSound>("HitSound").Field("tag", &HitSound::tag).Field("vibroType", &HitSound::vibroType);
}
void MaterialChanger::Register() {
  engine::Kind<MaterialChanger>("MaterialChanger").Field("materialId", &MaterialChanger::materialId);
}
void MaterialProvider::Register() {
  engine::Kind<MaterialProvider>("MaterialProvider").Field("materialId", &MaterialProvider::materialId);
}
// There is nothing to set here: the trail choice comes from the stored preference, not from the
// part's data.
void ParticleChanger::Register() { engine::Kind<ParticleChanger>("ParticleChanger"); }
// Use is registered by name as an operation, so data can bind it to an event; particleId is the
// value it stores.
void ParticleReward::Register() {
  engine::Kind<ParticleReward>("ParticleReward")
      .Field("particleId", &ParticleReward::particleId)
      .Operation("Use", &ParticleReward::Use);
}

void RegisterPartKinds() {
  // The definition records go first, so they are registered before any part class. A new part
  // class needs a call in this list as well as its own Register body.
  RegisterVehiclePartsKinds();
  GridPart::Register();
  MainPart::Register();
  TntPart::Register();
  PlayerPart::Register();
  PropellerPart::Register();
  RocketPart::Register();
  UmbrellaPart::Register();
  WheelPart::Register();
  TurboAudio::Register();
  TurboAnimator::Register();
  RPMParticleEffect::Register();
  Car::Register();
  DestroyAudio::Register();
  HitSound::Register();
  MaterialChanger::Register();
  MaterialProvider::Register();
  ParticleChanger::Register();
  ParticleReward::Register();
}
