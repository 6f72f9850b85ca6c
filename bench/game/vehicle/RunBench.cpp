// A launched vehicle of 30 parts (preset boxes, frame pieces and the driver) pushed along the
// sample track by a scripted force for 3,000 fixed steps: once as the game runs it (our physics
// layer, every part's per-step damage test of its joints, impact handling and hit sounds on every
// contact, the drive input each frame), and once through Bullet directly with the same bodies,
// joints and track, built from the game's world right after the launch, in the same run. Prints
// the time per step of each and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BulletDirect.h"
#include "engine/audio/AudioKinds.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/GameKinds.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SharedAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/TrackKinds.h"
#include "game/vehicle/construction/ConstructionKinds.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/BoxPartType.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PlayerPart.h"

using engine::Object;
using engine::Vec2i;
using engine::Vec3;

namespace {

constexpr int kSteps = 3000;
constexpr float kDt = 0.02f;
constexpr float kCruise = 1.5f;  // m/s along the track: 90 m in the run, short of the soft road
constexpr float kPush = 9.0f;    // m/s² forward while below the cruise speed (friction takes 5.9)
constexpr float kSteer = 2.0f;   // m/s² per metre off the track's middle
constexpr float kDamp = 1.5f;    // m/s² per m/s of sideways speed

/// The scripted force, the same on both sides: every body is pushed along the track's middle
/// line from the point nearest the driver, pulled back towards it, its sideways speed damped.
struct Path {
  std::vector<Vec3> points;  // every 0.5 m along the track, world space
  size_t at = 0;

  Vec3 Accel(Vec3 driver, Vec3 velocity) {
    auto d2 = [&](size_t i) { return glm::dot(points[i] - driver, points[i] - driver); };
    while (at + 1 < points.size() && d2(at + 1) < d2(at)) ++at;
    const size_t ahead = std::min(at + 4, points.size() - 1);
    Vec3 dir = points[ahead] - points[at];
    dir.y = 0;
    if (glm::length(dir) < 1e-6f) return Vec3(0);
    dir = glm::normalize(dir);
    const Vec3 side(dir.z, 0, -dir.x);
    const Vec3 off = points[at] - driver;
    const float along = glm::dot(velocity, dir);
    Vec3 a = side * (kSteer * glm::dot(off, side) - kDamp * glm::dot(velocity, side));
    if (along < kCruise) a += dir * kPush;
    return a;
  }
};

// ---------------------------------------------------------------------------------------------
// The game

/// Pushes every part's main body each physics step (the scripted force of the run).
class Pusher : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> bodies;
  engine::Ref<engine::Rigidbody> driver;
  Path path;
  void OnStep() override {
    engine::Rigidbody* d = driver.get();
    if (!d) return;
    const Vec3 a = path.Accel(d->position(), d->velocity());
    for (auto& b : bodies)
      if (b) b->AddForce(a * b->mass);
  }
};

/// The run's level text follows the driver's distance, as the progress text of a run does.
class HudText : public engine::Component {
 public:
  engine::Text* label = nullptr;
  PlayerPart* driver = nullptr;
  void OnFrame() override {
    if (label && driver && driver->MainBody())
      label->text = "Level 1  " + std::to_string(static_cast<int>(driver->MainBody()->position().z)) + " m";
  }
};

struct Figures {
  double perStep = 0;
  float distance = 0;
  int bodies = 0, joints = 0, trackColliders = 0;
  long damageLines = 0, breakLines = 0, hitLines = 0;
};
Figures g_game, g_bullet;

/// The sample track with the vehicle launched onto it: 5 columns across the road, 6 rows along it.
struct Game {
  std::unique_ptr<engine::HeadlessRunner> runner;
  std::vector<Part*> parts;
  PlayerPart* driver = nullptr;
  Pusher* pusher = nullptr;
  Vec3 start{0};

  /// `wholeFrame`: the whole game frame as a run has it (input, the null renderer's culling and
  /// draw lists, the interface) with coins and obstacles along the road.
  explicit Game(bool wholeFrame = false) {
    engine::RegisterPhysicsKinds();
    engine::RegisterAudioKinds();
    RegisterTrackKinds();
    RegisterConstructionKinds();
    engine::RuntimeOptions o;
    o.assetsPath = GAME_ASSETS_DIR;
    o.modules.push_back(engine::SceneLoader::Module());
    o.modules.push_back(engine::PhysicsModule());
    engine::AudioOptions silent;
    silent.device = engine::AudioOptions::Device::None;
    o.modules.push_back(engine::AudioModule(silent));
    if (wholeFrame) {
      RegisterGameKinds();
      o.modules.push_back(engine::Input::Module());
      o.modules.push_back(engine::RenderModule());
      o.modules.push_back(engine::Ui::Module());
    }
    runner = std::make_unique<engine::HeadlessRunner>(o);
    runner->SetDelta(kDt);
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
    engine::SceneLoader::LoadScenePathNow("scenes/SampleTrack");
    // The hanging bridge lies far beyond where the vehicle gets; without it both sides hold
    // exactly the same bodies.
    if (Object* bridge = Object::Find("Bridge")) Object::DestroyImmediate(bridge);
    runner->Step(1);  // the track's chunks and their colliders
    for (const char* kind : {"Frame", "Wheel", "Propeller", "Rocket", "Umbrella"})
      engine::Resources::Load<PartType>(std::string("parts/types/") + kind);
    Object::Instantiate(*engine::Resources::Load<engine::Template>("prefabs/PartSettingsManager")->root());
    Object* soundsObject = Object::Create("Sounds");
    soundsObject->SetActive(false);
    auto* breakSound = Object::Create("Joint break", soundsObject)->AddComponent<engine::AudioSource>();
    breakSound->clip = engine::SharedAssets<const engine::AudioClip>::Load("sounds/joint_break");
    auto* sounds = soundsObject->AddComponent<SoundManager>();
    sounds->jointBreakSounds.emplace_back(breakSound);
    sounds->MaxImpulse = 1;
    soundsObject->SetActive(true);

    auto* car = Object::Create("Car")->AddComponent<Car>();
    auto* grid = Object::Create("Grid", &car->object())->AddComponent<Grid>();
    grid->cellSize = 1.1f;
    const auto* wood = engine::Resources::Load<BoxPartType>("parts/boxes/WoodBox");
    const auto* metal = engine::Resources::Load<BoxPartType>("parts/boxes/MetalBox");
    const Object& boxTpl = *engine::Resources::Load<engine::Template>("prefabs/parts/PresetBox")->root();
    const Object& driverTpl = *engine::Resources::Load<engine::Template>("prefabs/parts/PresetDriver")->root();
    const Object& frameTpl = *engine::Resources::Load<engine::Template>("prefabs/parts/Frame0")->root();
    // Rows 1 to 3 boxes around the driver, rows 0, 4 and 5 frame pieces hanging on them.
    int id = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = -2; x <= 2; ++x) {
        const bool boxRow = y >= 1 && y <= 3;
        const bool isDriver = x == 0 && y == 2;
        const Object& tpl = isDriver ? driverTpl : boxRow ? boxTpl : frameTpl;
        Part* p = Grid::PlacePartToCell({x, y}, tpl, false);
        if (auto* composite = dynamic_cast<ICompositePart*>(p))
          composite->Initialize(id++, isDriver ? wood : ((x + y) % 2 ? metal : wood), nullptr, (x + y) % 3 == 0);
        if (isDriver) driver = static_cast<PlayerPart*>(p);
        parts.push_back(p);
      }
    // The grid stands upright on the build screen; laid flat, it is a raft along the track,
    // held above the track's start, its rows along the track's first direction.
    auto* spline = Object::Find("Track")->GetComponent<Spline>();
    const Vec3 origin = spline->object().transform().position();
    const CurveSample first = spline->GetSampleAtDistance(0);
    const Vec3 along = glm::normalize(Vec3(first.tangent.x, 0, first.tangent.z));
    car->transform().SetRotation(engine::math::LookRotation(along, Vec3(0, 1, 0)) * engine::math::Euler({90, 0, 0}));
    car->transform().SetPosition(origin + first.location + along + Vec3(0, 3, 0));
    pusher = Object::Create("Script")->AddComponent<Pusher>();
    for (float d = 0; d <= spline->Length; d += 0.5f) pusher->path.points.push_back(origin + spline->GetSampleAtDistance(d).location);
    for (Part* p : parts) pusher->bodies.emplace_back(p->MainBody());
    // The raft lies flat and follows the track's bends, out of the upright plane the game's
    // vehicles keep to: its bodies move freely, as the Bullet side's copies do.
    for (auto& b : pusher->bodies)
      if (b) b->constraints = engine::kFreezeNone;
    pusher->driver = driver->MainBody();

    if (wholeFrame) AddLevelObjectsAndHud(*spline);

    GameManager::OnGameStart.Raise();
    GameManager::OnGameStartNotClear.Raise();
    GameManager::GameStarted = true;
    GameManager::OnLateGameStart.Raise();
    runner->Step(1);  // joints made at the dropped poses
    start = driver->MainBody()->position();
  }
  /// Coins every 4 m and an obstacle every 15 m of the road the run covers, beside its middle
  /// (the run is scripted, so they are passed, seen and stepped rather than hit); the run's
  /// interface: its level text, progress bar and restart button, the text set every frame.
  void AddLevelObjectsAndHud(const Spline& spline) {
    engine::Graphics::SetScreenSize(1280, 720);
    const Vec3 origin = spline.object().transform().position();
    const Object& coin = *engine::Resources::Load<engine::Template>("prefabs/level/Coin")->root();
    const char* obstacles[] = {"prefabs/level/obstacles/Hammer", "prefabs/level/obstacles/SpikeTrap",
                               "prefabs/level/obstacles/BreakableWall", "prefabs/level/Crate"};
    int n = 0;
    for (float d = 6; d < 100; d += 4) {
      Vec3 at = origin + spline.GetSampleAtDistance(d).location + Vec3(2.5f, 1.0f, 0);
      Object::Instantiate(coin, at, engine::Quat(1, 0, 0, 0));
      ++coins;
      if (static_cast<int>(d) % 15 < 4) {
        const auto* tpl = engine::Resources::Load<engine::Template>(obstacles[n++ % 4]);
        if (tpl && tpl->root()) Object::Instantiate(*tpl->root(), at + Vec3(3.5f, -1.0f, 0), engine::Quat(1, 0, 0, 0));
        ++obstacleCount;
      }
    }
    Object* canvas = Object::Create("HUD");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto element = [&](const char* name, engine::Vec2 pos, engine::Vec2 size) {
      Object* o = Object::Create(name, canvas);
      auto* r = o->AddComponent<engine::RectTransform>();
      r->anchoredPosition = pos;
      r->sizeDelta = size;
      return o;
    };
    label = element("LevelText", {0, 800}, {900, 130})->AddComponent<engine::Text>();
    label->fontSize = 96;
    element("Progress", {0, 680}, {800, 40})->AddComponent<engine::Image>();
    Object* restart = element("Restart", {-400, -800}, {260, 170});
    restart->AddComponent<engine::Image>();
    restart->AddComponent<engine::Button>();
    hudText = Object::Create("HudText")->AddComponent<HudText>();
    hudText->label = label;
    hudText->driver = driver;
  }
  int coins = 0, obstacleCount = 0;
  engine::Text* label = nullptr;
  HudText* hudText = nullptr;

  ~Game() {
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    GameManager::ResetStatics();
    Part::ResetStatics();
    Grid::ResetStatics();
    Car::ResetStatics();
    PlayerPart::Instance.Reset();
    SoundManager::Instance.Reset();
  }
};

long g_damage = 0, g_breaks = 0, g_hits = 0;

/// One timed run of the game; keeps the fastest time per step seen (the least disturbed by other
/// work on the machine).
double RunGame() {
  engine::Log::SetSink([](engine::LogLevel, const std::string& line) {
    if (line.starts_with("Damage ")) ++g_damage;
    else if (line.starts_with("Haptics:")) ++g_hits;
    else if (line.find("PresetBox") != std::string::npos || line.find("Frame0") != std::string::npos) ++g_breaks;
  });
  g_damage = g_breaks = g_hits = 0;
  auto game = std::make_unique<Game>();
  auto t0 = std::chrono::steady_clock::now();
  game->runner->Step(kSteps);
  auto t1 = std::chrono::steady_clock::now();
  const double perStep = std::chrono::duration<double, std::micro>(t1 - t0).count() / kSteps;
  if (g_game.perStep == 0 || perStep < g_game.perStep) g_game.perStep = perStep;
  engine::Rigidbody* d = game->driver->MainBody();
  g_game.distance = d ? glm::length(d->position() - game->start) : -1;
  g_game.damageLines = g_damage;
  g_game.breakLines = g_breaks;
  g_game.hitLines = g_hits;
  int joints = 0;
  for (Part* p : game->parts) joints += static_cast<int>(p->Joints().size());
  g_game.joints = joints;
  g_game.bodies = static_cast<int>(game->parts.size());
  game.reset();
  engine::Log::SetSink(nullptr);
  return perStep;
}

/// The whole frame: one timed run of frames of one fixed step each, the game's every step in
/// them; keeps the fastest time per frame seen.
struct FrameFigures {
  double perFrame = 0;
  int coins = 0, obstacles = 0;
  float distance = 0;
} g_frame;

double RunWholeFrames() {
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  auto game = std::make_unique<Game>(true);
  auto t0 = std::chrono::steady_clock::now();
  game->runner->Step(kSteps);
  auto t1 = std::chrono::steady_clock::now();
  const double perFrame = std::chrono::duration<double, std::micro>(t1 - t0).count() / kSteps;
  if (g_frame.perFrame == 0 || perFrame < g_frame.perFrame) g_frame.perFrame = perFrame;
  g_frame.coins = game->coins;
  g_frame.obstacles = game->obstacleCount;
  engine::Rigidbody* d = game->driver->MainBody();
  g_frame.distance = d ? glm::length(d->position() - game->start) : -1;
  game.reset();
  engine::Log::SetSink(nullptr);
  return perFrame;
}

// ---------------------------------------------------------------------------------------------
// Bullet directly, with the bodies, joints and track the game made

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

double RunBullet() {
  {
    auto game = std::make_unique<Game>();
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});

    benchsupport::World direct;
    btDiscreteDynamicsWorld& world = direct.world;
    btCollisionDispatcher& dispatcher = direct.dispatcher;

    // The track: every static mesh collider of the scene, in world space.
    std::vector<std::unique_ptr<benchsupport::StaticMesh>> track;
    for (engine::MeshCollider* c : Object::FindComponents<engine::MeshCollider>()) {
      if (c->attachedRigidbody() || !c->isActiveAndEnabled() || !c->mesh || c->mesh->indices.empty()) continue;
      auto s = std::make_unique<benchsupport::StaticMesh>();
      for (const Vec3& v : c->mesh->vertices) s->vertices.push_back(c->transform().TransformPoint(v));
      s->indices = c->mesh->indices;
      s->AddTo(world, 0.6f);
      track.push_back(std::move(s));
    }

    // The parts' bodies where the game's are, with their box shapes, masses and speeds.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::pair<Part*, btRigidBody*>> byPart;
    for (Part* p : game->parts) {
      engine::Rigidbody* rb = p->MainBody();
      auto* box = p->object().GetComponent<engine::BoxCollider>();
      Vec3 half = box->size * glm::abs(p->transform().lossyScale()) * 0.5f;
      shapes.push_back(std::make_unique<btBoxShape>(Bt(half)));
      btVector3 inertia;
      shapes.back()->calculateLocalInertia(rb->mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo ci(rb->mass, nullptr, shapes.back().get(), inertia);
      ci.m_startWorldTransform = btTransform(Bt(rb->rotation()), Bt(rb->position()));
      auto b = std::make_unique<btRigidBody>(ci);
      b->setFriction(1.0f);  // × the track's 0.6: the layer's averaged 0.6
      b->setDamping(0, 1.0f - std::pow(1.0f + kDt * rb->angularDrag, -1.0f / kDt));
      b->setLinearVelocity(Bt(rb->velocity()));
      b->setAngularVelocity(Bt(rb->angularVelocity()));
      world.addRigidBody(b.get());
      byPart.emplace_back(p, b.get());
      bodies.push_back(std::move(b));
    }
    auto bodyOf = [&](const engine::Rigidbody* rb) -> btRigidBody* {
      for (auto& [p, b] : byPart)
        if (p->MainBody() == rb) return b;
      return nullptr;
    };
    // The joints the parts made, locked where they are, stiffened like the layer's.
    std::vector<std::unique_ptr<benchsupport::FixedJoint>> joints;
    for (auto& [p, a] : byPart)
      for (const auto& ref : p->Joints())
        if (btRigidBody* b = bodyOf(ref->connectedBody.get())) joints.push_back(benchsupport::Lock(world, *a, *b));
    btRigidBody* driver = bodyOf(game->driver->MainBody());
    Path path = game->pusher->path;
    path.at = 0;
    const Vec3 start = Glm(driver->getWorldTransform().getOrigin());
    g_bullet.bodies = static_cast<int>(bodies.size());
    g_bullet.joints = static_cast<int>(joints.size());
    g_bullet.trackColliders = static_cast<int>(track.size());

    auto t0 = std::chrono::steady_clock::now();
    float load = 0, impulse = 0;
    for (int s = 0; s < kSteps; ++s) {
      const Vec3 a = path.Accel(Glm(driver->getWorldTransform().getOrigin()), Glm(driver->getLinearVelocity()));
      for (auto& b : bodies) {
        b->applyCentralForce(Bt(a / b->getInvMass()));
        b->activate(true);
      }
      world.stepSimulation(kDt, 0, kDt);
      load += benchsupport::JointLoads(joints);
      impulse += benchsupport::ContactImpulses(dispatcher);
    }
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(load);
    benchmark::DoNotOptimize(impulse);
    const double perStep = std::chrono::duration<double, std::micro>(t1 - t0).count() / kSteps;
    if (g_bullet.perStep == 0 || perStep < g_bullet.perStep) g_bullet.perStep = perStep;
    g_bullet.distance = glm::length(Glm(driver->getWorldTransform().getOrigin()) - start);
    for (auto& j : joints) world.removeConstraint(j->c.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& t : track) world.removeCollisionObject(&t->object);
    engine::Log::SetSink(nullptr);
    game.reset();
    return perStep;
  }
}

// Each iteration runs Bullet and then the game, so that both see the same load on a shared
// machine; the figures are the fastest of each.
void BM_GameBesideBullet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const double bullet = RunBullet();
    const double game = RunGame();
    state.SetIterationTime((bullet + game) * kSteps * 1e-6);
    state.ResumeTiming();
  }
  state.counters["bullet_us_per_step"] = g_bullet.perStep;
  state.counters["game_us_per_step"] = g_game.perStep;
  state.counters["ratio"] = g_game.perStep / g_bullet.perStep;
}

BENCHMARK(BM_GameBesideBullet)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// The whole frame of a run beside Bullet's own step of the same bodies and joints, in turns.
void BM_WholeFrameBesideBullet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const double bullet = RunBullet();
    const double frame = RunWholeFrames();
    state.SetIterationTime((bullet + frame) * kSteps * 1e-6);
    state.ResumeTiming();
  }
  state.counters["bullet_us_per_step"] = g_bullet.perStep;
  state.counters["frame_us"] = g_frame.perFrame;
  state.counters["ratio"] = g_frame.perFrame / g_bullet.perStep;
  state.counters["x_real_time"] = kDt * 1e6 / g_frame.perFrame;
  state.counters["bullet_x_real_time"] = kDt * 1e6 / g_bullet.perStep;
}

BENCHMARK(BM_WholeFrameBesideBullet)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_bullet.perStep > 0 && g_game.perStep > 0) {
    std::printf("vehicle: %d bodies, %d joints; track: %d mesh colliders\n", g_game.bodies, g_game.joints,
                g_bullet.trackColliders);
    std::printf("per step: game %.1f us, Bullet %.1f us, ratio %.3f (driver moved %.1f m vs %.1f m)\n", g_game.perStep,
                g_bullet.perStep, g_game.perStep / g_bullet.perStep, g_game.distance, g_bullet.distance);
    std::printf("game run: %ld damage lines, %ld joint-break lines, %ld hit haptics\n", g_game.damageLines,
                g_game.breakLines, g_game.hitLines);
  }
  if (g_bullet.perStep > 0 && g_frame.perFrame > 0) {
    std::printf("whole frame (one %.0f ms step, game logic, late frame, culling and draw lists on the null back end, "
                "interface; %d coins, %d obstacles): %.1f us = %.2f x Bullet's step of %.1f us (driver moved %.1f m)\n",
                kDt * 1000, g_frame.coins, g_frame.obstacles, g_frame.perFrame, g_frame.perFrame / g_bullet.perStep,
                g_bullet.perStep, g_frame.distance);
    std::printf("headless play: %.0f x real time; Bullet alone: %.0f x real time\n", kDt * 1e6 / g_frame.perFrame,
                kDt * 1e6 / g_bullet.perStep);
  }
  return 0;
}
