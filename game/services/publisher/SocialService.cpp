/*
 * Files every request made of the social service and its ad network in the shared journal and does
 * nothing else with it, except that the social service's start also has an outcome. Initialize
 * records at once, then a routine settles that outcome one frame later.
 */
#include "game/services/publisher/SocialService.h"

#include "game/services/publisher/StandInJournal.h"

namespace {
std::string Flag(bool v) { return v ? "true" : "false"; }
}  // namespace

void SocialStandIn::Initialize(std::function<void()> completed) {
  StandInJournal::Record(kLabel, "Initialize()");
  engine::StartRoutine(this, Complete(std::move(completed)));
}

engine::Routine SocialStandIn::Complete(std::function<void()> completed) {
  co_await engine::WaitFrames{1};
  // _starts is read after the wait, so SetStarts still counts until then. The result is stored
  // before the callback, which may query IsInitialized.
  _initialized = _starts;
  if (completed) completed();
}

void SocialStandIn::SetAdvertiserTracking(bool enabled) {
  StandInJournal::Record(kLabel, "SetAdvertiserTracking(" + Flag(enabled) + ")");
}

void SocialStandIn::SetAdvertiserIdCollection(bool enabled) {
  StandInJournal::Record(kLabel, "SetAdvertiserIdCollection(" + Flag(enabled) + ")");
}

void SocialStandIn::ActivateApp() { StandInJournal::Record(kLabel, "ActivateApp()"); }

void SocialAdNetworkStandIn::Initialize() { StandInJournal::Record(kLabel, "Initialize()"); }

void SocialAdNetworkStandIn::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
  std::string list;
  for (const std::string& o : options) list += (list.empty() ? "" : ", ") + o;
  StandInJournal::Record(kLabel, "SetDataProcessingOptions([" + list + "], " + std::to_string(country) + ", " +
                                     std::to_string(state) + ")");
}
