/*
 * Fills the data registry by calling one registration function per module, engine modules first,
 * and keeps no state of its own.
 */
#include "game/GameKinds.h"

#include "engine/audio/AudioKinds.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/render/RenderKinds.h"
#include "engine/ui/Ui.h"
#include "game/effects/EffectsKinds.h"
#include "game/flow/FlowKinds.h"
#include "game/flow/economy/EconomyKinds.h"
#include "game/flow/map/MapKinds.h"
#include "game/levels/track/TrackKinds.h"
#include "game/services/ServicesKinds.h"
#include "game/vehicle/construction/ConstructionKinds.h"

void RegisterGameKinds() {
  engine::RegisterPhysicsKinds();
  engine::RegisterRenderKinds();
  engine::RegisterAudioKinds();
  engine::Ui::RegisterKinds();
  RegisterFlowKinds();
  RegisterConstructionKinds();
  RegisterTrackKinds();
  // Calls RegisterRenderKinds itself, so it does not rely on the render line above having run
  // first.
  RegisterEffectsKinds();
  RegisterEconomyKinds();
  RegisterMapKinds();
  RegisterServicesKinds();
}
