/*
 * Makes the classes of the publisher package known to the engine by calling the static Register
 * function of each in turn, after those of the foundation package. Such a function gives a class
 * its name in designer data and lists the fields and operations that data may set or call, as
 * Settings and QorWrenHelper do. The pass keeps no state and returns nothing; it has to run before
 * a scene or template holding one of these kinds is loaded.
 */
#include "game/services/publisher/PublisherKinds.h"

#include "game/foundation/FoundationKinds.h"
#include "game/services/publisher/AdaptersData.h"
#include "game/services/publisher/AdvertisingSettingsDebugPanel.h"
#include "game/services/publisher/AnalyticsSettingsDebugPanel.h"
#include "game/services/publisher/AppAnalyticsSettingsDebugPanel.h"
#include "game/services/publisher/AppVersionComponent.h"
#include "game/services/publisher/AttributionSettingsDebugPanel.h"
#include "game/services/publisher/AvailabilityLabel.h"
#include "game/services/publisher/BoolData.h"
#include "game/services/publisher/ButtonsComponent.h"
#include "game/services/publisher/DebugWidget.h"
#include "game/services/publisher/DevelopmentBuild.h"
#include "game/services/publisher/EngineVersionComponent.h"
#include "game/services/publisher/FpsCounter.h"
#include "game/services/publisher/GameMetricsSettingsDebugPanel.h"
#include "game/services/publisher/GridLayoutComponent.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/KestrovaConsole.h"
#include "game/services/publisher/KestrovaDebugPanel.h"
#include "game/services/publisher/MediationAdapterDataPanel.h"
#include "game/services/publisher/MediationAdvertisingServiceImplementor.h"
#include "game/services/publisher/MediationModuleSettingsDebug.h"
#include "game/services/publisher/MediationSettingsDebugPanel.h"
#include "game/services/publisher/MetricsServiceComponent.h"
#include "game/services/publisher/MetricsSettingsDebugPanel.h"
#include "game/services/publisher/PrivacyPolicyController.h"
#include "game/services/publisher/PrivacyPolicyDebugPanel.h"
#include "game/services/publisher/QorWrenHelper.h"
#include "game/services/publisher/RewardedAdPlaceholder.h"
#include "game/services/publisher/SdkVersionComponent.h"
#include "game/services/publisher/SelectButton.h"
#include "game/services/publisher/Settings.h"
#include "game/services/publisher/SettingsDebugInfo.h"
#include "game/services/publisher/SocialSettingsDebugPanel.h"

void RegisterPublisherKinds() {
  RegisterFoundationKinds();
  // Besides the record itself, this registers four enums: the advertisement types, two for the
  // alternative mediation banner and the banner positions.
  Settings::Register();
  Kestrova::Register();
  PrivacyPolicyController::Register();
  MetricsServiceComponent::Register();
  // The API keys and servers come from designer data through this registration, and InitWren
  // becomes callable as an operation.
  QorWrenHelper::Register();
  MediationAdvertisingServiceImplementor::Register();
  // The Close operation registered here is what lets a button in the template end the countdown
  // early.
  RewardedAdPlaceholder::Register();
  // The development tools (under a DevelopmentBuild root, never shown in this build).
  AdaptersData::Register();
  DevelopmentBuild::Register();
  DebugWidget::Register();
  KestrovaDebugPanel::Register();
  AvailabilityLabel::Register();
  ButtonsComponent::Register();
  // Works only with a ButtonsComponent above it in the object tree, so a tab template needs both
  // kinds.
  SelectButton::Register();
  KestrovaConsole::Register();
  FpsCounter::Register();
  GridLayoutComponent::Register();
  SdkVersionComponent::Register();
  AppVersionComponent::Register();
  EngineVersionComponent::Register();
  // Creates its panels from templates, so the kinds at the roots of those templates have to be
  // registered as well.
  SettingsDebugInfo::Register();
  BoolData::Register();
  PrivacyPolicyDebugPanel::Register();
  AnalyticsSettingsDebugPanel::Register();
  AdvertisingSettingsDebugPanel::Register();
  MetricsSettingsDebugPanel::Register();
  AttributionSettingsDebugPanel::Register();
  GameMetricsSettingsDebugPanel::Register();
  SocialSettingsDebugPanel::Register();
  AppAnalyticsSettingsDebugPanel::Register();
  MediationSettingsDebugPanel::Register();
  MediationModuleSettingsDebug::Register();
  MediationAdapterDataPanel::Register();
}
