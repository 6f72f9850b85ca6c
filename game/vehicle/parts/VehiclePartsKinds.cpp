#include "game/vehicle/parts/VehiclePartsKinds.h"

#include "engine/physics/PhysicsKinds.h"
#include "engine/render/RenderKinds.h"
#include "game/effects/EffectsKinds.h"
#include "game/foundation/FoundationKinds.h"
#include "game/vehicle/parts/Blueprint.h"
#include "game/vehicle/parts/BoxPartType.h"
#include "game/vehicle/parts/MainPartType.h"
#include "game/vehicle/parts/ParticlesPack.h"
#include "game/vehicle/parts/PartSettingsManager.h"
#include "game/vehicle/parts/PartType.h"
#include "game/vehicle/parts/Skin.h"
#include "game/vehicle/parts/SkinChanger.h"

void RegisterVehiclePartsKinds() {
  RegisterFoundationKinds();
  // Box types name their mesh and materials by path; the loaders come with the render kinds.
  engine::RegisterRenderKinds();
  // Their debris templates hold bodies and colliders.
  engine::RegisterPhysicsKinds();
  // Part templates carry outline components.
  RegisterEffectsKinds();
  PartType::Register();
  BoxPartType::Register();
  MainPartType::Register();
  Blueprint::Register();
  PartSettingsManager::Register();
  ParticlesPack::Register();
  // The driver template wears skins.
  Skin::Register();
  SkinChanger::Register();
}
