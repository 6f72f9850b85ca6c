/*
 * Gives start-up one call that registers the SDK's kinds first, then the game's own three service
 * components.
 */
#include "game/services/ServicesKinds.h"

#include "game/services/ButtonRewardChecker.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/RewardController.h"
#include "game/services/publisher/PublisherKinds.h"

void RegisterServicesKinds() {
  RegisterPublisherKinds();
  RewardController::Register();
  ButtonRewardChecker::Register();
  QorKestrovaHelper::Register();
}
