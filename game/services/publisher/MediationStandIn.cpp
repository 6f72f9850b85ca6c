/*
 * Imitates the mediation service with routines: a request is recorded in the journal, and a
 * routine waits and then raises the matching event. Loads and shows meet in `_ready`, which a
 * successful load sets and a show uses up. A rewarded show runs in RunShow, which waits until
 * FinishShow, called by the placeholder, a test or its own timer, marks the end. InitializeSdk
 * must have been answered before a load can succeed.
 */
#include "game/services/publisher/MediationStandIn.h"

#include "engine/core/Time.h"
#include "game/services/publisher/RewardedAdPlaceholder.h"
#include "game/services/publisher/StandInJournal.h"

namespace {
std::string Flag(bool v) { return v ? "true" : "false"; }
}  // namespace

// The failure count is copied once, so a later change to `settings().FailedLoads` has no effect;
// FailNextLoads sets the live count. `_settings` is declared first and is therefore already filled
// when it is read here.
MediationStandIn::MediationStandIn(MediationStandInSettings settings)
    : _settings(std::move(settings)), _failedLoadsLeft(_settings.FailedLoads) {}

void MediationStandIn::Record(const std::string& call) { StandInJournal::Record(kLabel, call); }

void MediationStandIn::SetUserConsent(bool consent) { Record("SetUserConsent(" + Flag(consent) + ")"); }
void MediationStandIn::SetAgeRestrictedUser(bool restricted) { Record("SetAgeRestrictedUser(" + Flag(restricted) + ")"); }
void MediationStandIn::SetDoNotSell(bool doNotSell) { Record("SetDoNotSell(" + Flag(doNotSell) + ")"); }
void MediationStandIn::SetSdkKey(const std::string& key) { Record("SetSdkKey(" + StandInJournal::KeyState(key) + ")"); }
void MediationStandIn::SetCreativeDebuggerEnabled(bool enabled) {
  Record("SetCreativeDebuggerEnabled(" + Flag(enabled) + ")");
}

void MediationStandIn::InitializeSdk(const std::vector<std::string>& adUnitIds) {
  std::string units;
  for (const std::string& u : adUnitIds) units += (units.empty() ? "" : ", ") + StandInJournal::Mask(u);
  Record("InitializeSdk([" + units + "])");
  engine::StartRoutine(this, AnswerInit());
}

engine::Routine MediationStandIn::AnswerInit() {
  co_await engine::WaitSecondsUnscaled{_settings.InitSeconds};
  // Stored before the event, so handlers that start a load already work against the final state.
  _initialized = _settings.InitSucceeds;
  SdkInitialized.Raise(_initialized);
}

void MediationStandIn::LoadRewarded(const std::string& adUnitId) {
  Record("LoadRewarded(" + StandInJournal::Mask(adUnitId) + ")");
  // An advertisement loaded earlier for this unit stops being ready at once, and stays so if the
  // new load fails.
  _ready[adUnitId] = false;
  engine::StartRoutine(this, AnswerLoad(Kind::Rewarded, adUnitId));
}

void MediationStandIn::LoadInterstitial(const std::string& adUnitId) {
  Record("LoadInterstitial(" + StandInJournal::Mask(adUnitId) + ")");
  _ready[adUnitId] = false;
  engine::StartRoutine(this, AnswerLoad(Kind::Interstitial, adUnitId));
}

// Takes the id by value because the routine outlives the caller's string. The state is checked
// after the wait, not at the request: with a start of 0.2 s and a load of 0.5 s requested
// together, the load finds the service initialized.
engine::Routine MediationStandIn::AnswerLoad(Kind kind, std::string adUnitId) {
  co_await engine::WaitSecondsUnscaled{_settings.LoadSeconds};
  MediationAdEvents& events = kind == Kind::Rewarded ? Rewarded : Interstitial;
  if (!_initialized) {
    events.LoadFailed.Raise(adUnitId, {kNotInitializedCode, "The service is not initialized"});
  } else if (_failedLoadsLeft > 0) {
    // The count is shared by both kinds and all units. With 2 left, the next two loads answered
    // after a successful start fail and the third goes on to the fill check; loads answered before
    // the start don't use it up.
    --_failedLoadsLeft;
    events.LoadFailed.Raise(adUnitId, {kNetworkErrorCode, "Network error"});
  } else if (!_settings.Fills) {
    events.LoadFailed.Raise(adUnitId, {kNoFillCode, "No fill"});
  } else {
    _ready[adUnitId] = true;
    events.Loaded.Raise(adUnitId, Info(adUnitId));
  }
}

bool MediationStandIn::IsRewardedReady(const std::string& adUnitId) const {
  auto it = _ready.find(adUnitId);
  return it != _ready.end() && it->second;
}

// Both kinds keep their state in the same map, keyed by unit id, so one lookup serves both.
bool MediationStandIn::IsInterstitialReady(const std::string& adUnitId) const { return IsRewardedReady(adUnitId); }

void MediationStandIn::ShowRewarded(const std::string& adUnitId) {
  Record("ShowRewarded(" + StandInJournal::Mask(adUnitId) + ")");
  engine::StartRoutine(this, RunShow(adUnitId));
}

// Only sets flags; RunShow notices them in its wait and raises the events. The first call wins, so
// a later one can't change whether the reward is given.
void MediationStandIn::FinishShow(bool watched) {
  if (!_showing || _showEnded) return;
  _showEnded = true;
  _showWatched = watched;
}

engine::Routine MediationStandIn::RunShow(std::string adUnitId) {
  // Keeps the answer out of the ShowRewarded call itself.
  co_await engine::WaitFrames{1};
  const MediationAdInfo info = Info(adUnitId);
  const bool ready = IsRewardedReady(adUnitId);
  // The loaded advertisement is used up even when the show then fails, so another show needs a new
  // load.
  _ready[adUnitId] = false;
  // A request made while another advertisement shows is refused here, before the running show's
  // flags are touched.
  if (!ready || _showing || _settings.DisplayFails) {
    Rewarded.DisplayFailed.Raise(adUnitId, {kDisplayErrorCode, ready ? "Display failed" : "No advertisement ready"},
                                 info);
    co_return;
  }
  // Set before the placeholder opens, because FinishShow ignores calls while `_showing` is false
  // and the reset would erase an end already reported.
  _showing = true;
  _showEnded = _showWatched = false;
  if (_showPlaceholder) {
    // The callback checks the reference each time, since the placeholder may report after this
    // object is gone.
    engine::Ref<MediationStandIn> self(this);
    RewardedAdPlaceholder* placeholder =
        RewardedAdPlaceholder::Open(_settings.PlaceholderTemplate, _settings.AdSeconds, [self](bool watched) {
          if (MediationStandIn* s = self.get()) s->FinishShow(watched);
        });
    if (!placeholder) {
      _showing = false;
      Rewarded.DisplayFailed.Raise(adUnitId, {kDisplayErrorCode, "No placeholder template"}, info);
      co_return;
    }
  }
  Rewarded.Displayed.Raise(adUnitId, info);
  Rewarded.RevenuePaid.Raise(adUnitId, info);
  // Without the placeholder the player counts as watching to the end.
  const double autoEnd = engine::Time::unscaledTimeAsDouble() + _settings.AdSeconds;
  // Copied so that SetShowPlaceholder, called during the wait, can't change how this show ends.
  const bool placeholder = _showPlaceholder;
  // The timer runs only without a placeholder. With 5 seconds and a start at 12.0, the first check
  // at or after 17.0 ends the show as watched; an earlier FinishShow takes precedence.
  engine::WaitUntil ended{[this, autoEnd, placeholder] {
    if (!placeholder && !_showEnded && engine::Time::unscaledTimeAsDouble() >= autoEnd) FinishShow(true);
    return _showEnded;
  }};
  co_await ended;
  // Cleared before the closing events, so their handlers see `isShowing()` as false.
  _showing = false;
  if (_showWatched) Rewarded.RewardReceived.Raise(adUnitId, {"reward", 1}, info);
  Rewarded.Hidden.Raise(adUnitId, info);
}

void MediationStandIn::OpenDebugger() { Record("OpenDebugger()"); }

// Only the unit id varies; the rest is read from the settings at the time of the call.
MediationAdInfo MediationStandIn::Info(const std::string& adUnitId) const {
  return {adUnitId, _settings.NetworkName, _settings.AdFormat, _settings.Revenue};
}
