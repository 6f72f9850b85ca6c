/*
 * Turns the mediation service's banner callbacks into the module's common events. Initialize
 * subscribes and takes the unit; afterwards each handler drops callbacks that name another unit
 * and forwards the rest. No load is requested here.
 */
#include "game/services/publisher/MediationBannerModuleImplementor.h"

#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/OutsideServices.h"

using Self = MediationBannerModuleImplementor;

MediationBannerModuleImplementor::MediationBannerModuleImplementor(IAdvertisingService* service,
                                                                   const MediationSdkSettings& settings)
    : BannerModuleImplementor(service), _settings(settings) {}

void MediationBannerModuleImplementor::Initialize() {
  MediationAdEvents& events = OutsideServices::Mediation().Banner;
  events.Loaded.Add(this, &Self::Loaded);
  events.LoadFailed.Add(this, &Self::LoadFailed);
  events.Clicked.Add(this, &Self::Clicked);
  events.RevenuePaid.Add(this, &Self::RevenuePaid);
  const AdModuleSettings* unit = _settings.GetAdModuleSettingsForAdType(AdType::Banner);
  // A missing unit gives an empty identifier, which is what the handlers then compare against.
  _adUnitId = unit ? unit->AndroidModuleId : std::string();
  // Does not wait for a Loaded callback, and a later LoadFailed does not clear it.
  _isBannerAvailable = true;
}

void MediationBannerModuleImplementor::ShowBanner(const std::string&) {
  Kestrova::LogWarning("Banners are not shown by this game");
}

void MediationBannerModuleImplementor::Loaded(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnAdRespond(AdActionResultType::Success, 0, "", info.NetworkName);
}

void MediationBannerModuleImplementor::LoadFailed(std::string unit, MediationErrorInfo error) {
  // A failure carries the error's code and message but no network name; a success carries the
  // network name with code 0 and an empty message.
  if (unit == _adUnitId) Invoke_OnAdRespond(AdActionResultType::Error, error.Code, error.Message, "");
}

void MediationBannerModuleImplementor::Clicked(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnAdClick(info.NetworkName);
}

void MediationBannerModuleImplementor::RevenuePaid(std::string unit, MediationAdInfo info) {
  if (unit == _adUnitId) Invoke_OnImpressionDataReceive(info.NetworkName, info.AdFormat, info.Revenue);
}
