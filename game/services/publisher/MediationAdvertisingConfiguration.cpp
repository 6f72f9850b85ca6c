/*
 * Builds the mediation service at start-up and publishes it in the shared list of active
 * advertising services, at most once until Reset is called.
 */
#include "game/services/publisher/MediationAdvertisingConfiguration.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationAdvertisingServiceImplementor.h"

void MediationAdvertisingConfiguration::Configure() {
  if (_configured) return;
  // Set before the mediation check, so a call that finds mediation disabled also uses up the one
  // run.
  _configured = true;
  const ::Settings& settings = Kestrova::Settings();
  if (!settings.AdvertisingSettings.IsMediationEnabled) return;
  engine::Object* object = engine::Object::Create(kObjectName);
  auto* service = object->AddComponent<MediationAdvertisingServiceImplementor>();
  // The modules are built here, before the service enters the list where others can find it.
  service->SetUpNecessaryParameters(settings.AdvertisingSettings, settings.MediationSdkSettings);
  AdvertisingSettings::ActiveAdvertisingService.emplace_back(service);
}

void MediationAdvertisingConfiguration::RegisterStartupHook() {
  engine::Application::AddStartupHook(engine::StartupStage::AfterSceneLoad, 0, "MediationAdvertisingConfiguration",
                                      [] { Configure(); });
}
