#include "game/effects/EffectsKinds.h"

#include "engine/render/RenderKinds.h"
#include "game/effects/FogController.h"
#include "game/effects/FogSettings.h"
#include "game/effects/OutlineObj.h"
#include "game/effects/OutlineSystem.h"
#include "game/effects/QorPostProcessing.h"

void RegisterEffectsKinds() {
  // `_lutMat` names its material by path; the loader comes with the render kinds.
  engine::RegisterRenderKinds();
  OutlineObj::Register();
  OutlineSystem::Register();
  QorPostProcessing::Register();
  FogSettings::Register();
  FogController::Register();
}
