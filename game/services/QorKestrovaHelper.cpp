/*
 * Relays the publisher's static advertisement events as this class's own reward events, through
 * the first instance created. That instance subscribes once and, in play, outlives scene changes.
 */
#include "game/services/QorKestrovaHelper.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void QorKestrovaHelper::OnCreate() {
  if (isInit) {
    // Removes the whole object, not just this component, before it subscribes; a second subscriber
    // would raise every reward event twice.
    engine::Object::Destroy(&object());
    return;
  }
  isInit = true;
  if (engine::Application::isPlaying()) engine::Object::DontDestroyOnLoad(&object());
  Instance = this;
  Kestrova::OnAdClosed.Add(this, &QorKestrovaHelper::HandleAdClosed);
  Kestrova::OnRewardedVideoAdRewarded.Add(this, &QorKestrovaHelper::HandleRewarded);
  _subscribed = true;
}

void QorKestrovaHelper::OnTeardown() {
  // A rejected duplicate is torn down too, but it never subscribed and has nothing to remove.
  if (!_subscribed) return;
  Kestrova::OnAdClosed.Remove(this, &QorKestrovaHelper::HandleAdClosed);
  Kestrova::OnRewardedVideoAdRewarded.Remove(this, &QorKestrovaHelper::HandleRewarded);
  _subscribed = false;
}

void QorKestrovaHelper::ShowReward(const std::string& name) { Kestrova::ShowRewardVideo(name); }

void QorKestrovaHelper::HandleAdClosed(AdType adType) {
  // The publisher reports the closing of other advertisement types here as well; those are
  // dropped.
  if (adType == AdType::RewardedVideo) OnRewardClosed.Raise();
}

void QorKestrovaHelper::HandleRewarded() { OnRewardEnd.Raise(); }

void QorKestrovaHelper::ResetStatics() {
  Instance = nullptr;
  isInit = false;
  OnRewardEnd.Clear();
  OnRewardClosed.Clear();
}

void QorKestrovaHelper::Register() {
  engine::Kind<QorKestrovaHelper>("QorKestrovaHelper").Operation("ShowReward", &QorKestrovaHelper::ShowReward);
}
