#pragma once
// What the mediation service's rewarded and interstitial modules share: the unit of their kind,
// one advertisement loaded or a load pending at all times, the retry of a failed load, and the
// callbacks that mean the same for both. Callbacks name their unit; another unit's are not
// the module's.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/publisher/AdActionResultType.h"
#include "game/services/publisher/IAdsInitializer.h"
#include "game/services/publisher/IAdvertisingService.h"
#include "game/services/publisher/MediationRetry.h"
#include "game/services/publisher/MediationSdkSettings.h"
#include "game/services/publisher/MediationService.h"

template <class KindBase>
class MediationFullScreenModule : public KindBase, public IAdsInitializer {
 public:
  const std::string& adUnitId() const { return _adUnitId; }
  const MediationRetry& retry() const { return _retry; }

 protected:
  /// `runner` is the service's component, which runs the delayed reloads.
  MediationFullScreenModule(IAdvertisingService* service, const MediationSdkSettings& settings,
                            engine::Component* runner)
      : KindBase(service), _settings(settings), _runner(runner) {}

  /// Requests one advertisement of the kind (the reload after a failure calls it too).
  virtual void Load() = 0;

  /// Takes the kind's unit (its Android identifier) and hears the load, click and revenue
  /// callbacks of `events`.
  void Listen(MediationAdEvents& events) {
    const AdModuleSettings* unit = _settings.GetAdModuleSettingsForAdType(this->adType());
    _adUnitId = unit ? unit->AndroidModuleId : std::string();
    events.Loaded.Add(this, &MediationFullScreenModule::Loaded);
    events.LoadFailed.Add(this, &MediationFullScreenModule::LoadFailed);
    events.Clicked.Add(this, &MediationFullScreenModule::Clicked);
    events.RevenuePaid.Add(this, &MediationFullScreenModule::RevenuePaid);
  }
  bool Mine(const std::string& unit) const { return unit == _adUnitId; }

  MediationSdkSettings _settings;
  engine::Ref<engine::Component> _runner;
  std::string _adUnitId;
  /// From a successful load to the next load request or failure.
  bool _available = false;
  MediationRetry _retry;

 private:
  void Loaded(std::string unit, MediationAdInfo info) {
    if (!Mine(unit)) return;
    _available = true;
    _retry.Succeeded();
    this->Invoke_OnAdRespond(AdActionResultType::Success, 0, "", info.NetworkName);
  }
  void LoadFailed(std::string unit, MediationErrorInfo error) {
    if (!Mine(unit)) return;
    _available = false;
    _retry.Failed(_runner.get(), [this] { Load(); });
    this->Invoke_OnAdRespond(AdActionResultType::Error, error.Code, error.Message, "");
  }
  void Clicked(std::string unit, MediationAdInfo info) {
    if (Mine(unit)) this->Invoke_OnAdClick(info.NetworkName);
  }
  void RevenuePaid(std::string unit, MediationAdInfo info) {
    if (Mine(unit)) this->Invoke_OnImpressionDataReceive(info.NetworkName, info.AdFormat, info.Revenue);
  }
};
