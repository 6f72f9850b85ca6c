/*
 * Binds the names used in the test JSON to C++ members and operations, and starts a runtime on the
 * fixtures folder. Building a DataRunner calls Options first, which registers the enum and the
 * kinds and adds the scene loader's module, so a test creates one before it loads anything. The
 * static creation counter and order log are shared between tests and start empty with each runner.
 */
#include "tests/engine/data/TestKinds.h"

#include "engine/data/SceneLoader.h"

namespace datatest {

void Settings::Register() {
  Kind<Settings>("Settings")
      .Field("lives", &Settings::lives)
      .Field("gravity", &Settings::gravity)
      .Field("title", &Settings::title)
      .Field("next", &Settings::next);
}

void EventAsset::Register() { Kind<EventAsset>("EventAsset").Operation("Raise", &EventAsset::Raise); }

void Mover::Register() { Kind<Mover>("Mover").Field("speed", &Mover::speed).Field("target", &Mover::target); }

void Probe::Register() {
  Kind<Probe>("Probe")
      .Field("flag", &Probe::flag)
      .Field("hits", &Probe::hits)
      .Field("speed", &Probe::speed)
      .Field("label", &Probe::label)
      .Field("offset", &Probe::offset)
      .Field("cell", &Probe::cell)
      .Field("turn", &Probe::turn)
      .Field("tint", &Probe::tint)
      .Field("mode", &Probe::mode)
      .Field("levels", &Probe::levels)
      .Field("stats", &Probe::stats)
      .Field("history", &Probe::history)
      .Field("other", &Probe::other)
      .Field("mover", &Probe::mover)
      .Field("group", &Probe::group)
      .Field("settings", &Probe::settings)
      .Field("prefab", &Probe::prefab)
      .Field("onDone", &Probe::onDone)
      .Operation("UI_Start", &Probe::UI_Start)
      .Operation("Restart", &Probe::Restart)
      .Operation("SetCount", &Probe::SetCount)
      .Operation("SetSpeed", &Probe::SetSpeed)
      .Operation("SetLabel", &Probe::SetLabel)
      .Operation("Follow", &Probe::Follow);
}

void OrderProbe::Register() { Kind<OrderProbe>("OrderProbe").Field("order", &OrderProbe::order); }

void RegisterTestKinds() {
  RegisterEnum<Mode>({{"Idle", Mode::Idle}, {"Run", Mode::Run}, {"Fly", Mode::Fly}});
  Settings::Register();
  EventAsset::Register();
  Mover::Register();
  Probe::Register();
  OrderProbe::Register();
}

static RuntimeOptions Options() {
  // Runs again for each DataRunner, so registering the same enum and kinds repeatedly in one
  // process has to work.
  RegisterTestKinds();
  RuntimeOptions o;
  o.assetsPath = DATA_FIXTURES;
  o.modules.push_back(SceneLoader::Module());
  return o;
}

// The resets come after the runner is built, so anything its start-up adds to the counter or the
// log is dropped as well.
DataRunner::DataRunner() : runner(Options()) {
  Probe::created = 0;
  OrderProbe::log.clear();
}

std::string Fixture(const std::string& rel) { return std::string(DATA_FIXTURES) + "/" + rel; }

}  // namespace datatest
