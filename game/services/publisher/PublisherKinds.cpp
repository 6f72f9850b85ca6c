#include "game/services/publisher/PublisherKinds.h"

#include "game/foundation/FoundationKinds.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationAdvertisingServiceImplementor.h"
#include "game/services/publisher/MetricsServiceComponent.h"
#include "game/services/publisher/PrivacyPolicyController.h"
#include "game/services/publisher/QorWrenHelper.h"
#include "game/services/publisher/RewardedAdPlaceholder.h"
#include "game/services/publisher/Settings.h"

void RegisterPublisherKinds() {
  RegisterFoundationKinds();
  Settings::Register();
  Kestrova::Register();
  PrivacyPolicyController::Register();
  MetricsServiceComponent::Register();
  QorWrenHelper::Register();
  MediationAdvertisingServiceImplementor::Register();
  RewardedAdPlaceholder::Register();
}
