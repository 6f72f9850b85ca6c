// Eight wheels driven over the sample track's soft stretch, one physics step per iteration: with
// the contact-modification handler in the step (the scene's physics controller) and, in the same
// run, with the handler taken out. A third run puts the handler-on wheels on ordinary road. In the
// handler-on runs two listeners around the handler time the handler itself inside the step. The
// summary gives the steps, the handler's own share, and the contacts it was shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/GameKinds.h"
#include "game/levels/track/Spline.h"
#include "game/vehicle/parts/IBreakForceProvider.h"
#include "game/vehicle/physics/PhysicsController.h"
#include "game/vehicle/physics/VehiclePhysicsKinds.h"
#include "game/vehicle/physics/WheelController.h"

namespace {

constexpr int kWheels = 8;
constexpr float kStep = 0.02f;
constexpr int kLap = 200;  // steps before the wheels go back to the start of their stretch

// Pushes its wheel along the road up to a cruising speed, as thrust parts would, and hands it a
// brake strength.
class Pusher : public engine::Component, public IBreakForceProvider {
 public:
  float BreakWheelForce() const override { return 10; }
  void OnStep() override {
    auto* rb = object().GetComponentInChildren<engine::Rigidbody>();
    if (rb && rb->velocity().x < 4) rb->AddForce(engine::Vec3(12, 0, 0));
  }
};

// Time spent inside the controller's handler, between two listeners subscribed around it.
struct HandlerClock {
  std::chrono::steady_clock::time_point started;
  double us = 0;
  long contacts = 0, pairs = 0;
};
HandlerClock g_clock;

struct Track {
  explicit Track(bool handler, float startDistance) {
    engine::RuntimeOptions o;
    o.assetsPath = GAME_ASSETS_DIR;
    o.modules.push_back(engine::SceneLoader::Module());
    o.modules.push_back(engine::PhysicsModule());
    runner = std::make_unique<engine::HeadlessRunner>(o);
    runner->SetDelta(kStep);  // one physics step per frame
    RegisterGameKinds();
    auto& step = engine::Physics::contactModifyEvent();
    // Subscribed before the scene's controller adds its handler, so it runs just before it.
    if (handler) step.Add([](std::vector<engine::ContactPair>&) { g_clock.started = std::chrono::steady_clock::now(); });
    engine::SceneLoader::LoadScenePathNow("scenes/SampleTrack");
    if (handler) {
      step.Add([](std::vector<engine::ContactPair>& pairs) {
        g_clock.us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - g_clock.started).count();
        for (engine::ContactPair& p : pairs)
          if (PhysicsController::FindCollider(p.otherColliderInstanceId())) {
            ++g_clock.pairs;
            g_clock.contacts += p.contactCount();
          }
      });
    } else {
      engine::Object::DestroyImmediate(engine::Object::Find("Physics"));
    }
    runner->Step();  // the track builds; the soft chunks register
    const Spline* spline = engine::Object::Find("Track")->GetComponent<Spline>();
    for (int i = 0; i < kWheels; ++i) {
      engine::Vec3 p = spline->GetSampleAtDistance(startDistance + 1.5f * static_cast<float>(i)).location;
      // Side by side across the road as well, so no two wheels touch.
      p += engine::Vec3(0, 0.5f, -2.25f + 1.5f * static_cast<float>(i % 4));
      engine::Object* holder = engine::Object::Create("Wheel part");
      holder->SetActive(false);
      holder->AddComponent<Pusher>();
      engine::Object* w = engine::Object::Create("Wheel", holder);
      w->transform().SetPosition(p);
      engine::Object::Create("Visual", w);
      w->AddComponent<engine::Rigidbody>()->mass = 0.5f;
      // The wheel templates' shape: a capsule across the road.
      auto* capsule = w->AddComponent<engine::CapsuleCollider>();
      capsule->radius = 0.45f;
      capsule->height = 0.9f + 0.5f;
      capsule->direction = 2;
      w->AddComponent<WheelController>()->radius = 0.45f;
      holder->SetActive(true);
      starts.push_back(p);
      wheels.push_back(w->GetComponent<WheelController>());
    }
  }
  ~Track() {
    runner.reset();
    engine::Resources::UnloadAll();
    PhysicsController::ResetStatics();
  }
  void Step() {
    if (++steps % kLap == 0) {
      for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i]->Body()->SetVelocity(engine::Vec3(0));
        wheels[i]->transform().SetPosition(starts[i]);
      }
    }
    runner->Step();
  }
  std::unique_ptr<engine::HeadlessRunner> runner;
  std::vector<engine::Vec3> starts;
  std::vector<WheelController*> wheels;
  int steps = 0;
};

struct Figures {
  double stepUs = 0, handlerUs = 0, contactsPerPair = 0;
};
// Every repetition of each run, for the summary (medians: the machine is shared).
std::map<std::string, std::vector<Figures>> g_runs;

Figures Median(std::vector<Figures> v) {
  auto mid = [&v](double Figures::*m) {
    std::sort(v.begin(), v.end(), [m](const Figures& a, const Figures& b) { return a.*m < b.*m; });
    return v[v.size() / 2].*m;
  };
  Figures f;
  f.stepUs = mid(&Figures::stepUs);
  f.handlerUs = mid(&Figures::handlerUs);
  f.contactsPerPair = mid(&Figures::contactsPerPair);
  return f;
}

void Run(benchmark::State& state, bool handler, float startDistance, const char* key) {
  Track track(handler, startDistance);
  for (int i = 0; i < 50; ++i) track.Step();  // settled and rolling
  g_clock = HandlerClock{};
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) track.Step();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  const auto n = static_cast<double>(state.iterations());
  if (n > 0) {
    Figures f;
    f.stepUs = spent.count() / n;
    f.handlerUs = g_clock.us / n;
    f.contactsPerPair = g_clock.pairs ? static_cast<double>(g_clock.contacts) / static_cast<double>(g_clock.pairs) : 0;
    state.counters["handler_us"] = f.handlerUs;
    g_runs[key].push_back(f);
  }
  int inMud = 0;
  for (WheelController* w : track.wheels) inMud += w->SurfaceDrag() > 0;
  state.counters["wheelsInMud"] = inMud;
}

// The soft stretch is chunks 24 to 33: 96 m to 136 m along the track.
void BM_SoftStretchHandlerOn(benchmark::State& state) { Run(state, true, 98, "on"); }
void BM_SoftStretchHandlerOff(benchmark::State& state) { Run(state, false, 98, "off"); }
void BM_OrdinaryRoadHandlerOn(benchmark::State& state) { Run(state, true, 40, "ordinary"); }
BENCHMARK(BM_SoftStretchHandlerOn)->Unit(benchmark::kMicrosecond)->Iterations(15000)->Repetitions(5);
BENCHMARK(BM_SoftStretchHandlerOff)->Unit(benchmark::kMicrosecond)->Iterations(15000)->Repetitions(5);
BENCHMARK(BM_OrdinaryRoadHandlerOn)->Unit(benchmark::kMicrosecond)->Iterations(15000)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_runs.count("on") && g_runs.count("off")) {
    const Figures on = Median(g_runs["on"]);
    const Figures off = Median(g_runs["off"]);
    std::printf("8 wheels on the soft stretch, per step: %.1f us with the handler, %.1f us without (%+.1f%%)\n",
                on.stepUs, off.stepUs, 100.0 * (on.stepUs / off.stepUs - 1));
    std::printf("  the handler itself: %.2f us a step (%.2f%% of the step), %.1f contacts a surface pair\n",
                on.handlerUs, 100.0 * on.handlerUs / on.stepUs, on.contactsPerPair);
  }
  if (g_runs.count("ordinary")) {
    const Figures ordinary = Median(g_runs["ordinary"]);
    std::printf("8 wheels on ordinary road with the handler: %.1f us a step, the handler %.2f us\n", ordinary.stepUs,
                ordinary.handlerUs);
  }
  return 0;
}
