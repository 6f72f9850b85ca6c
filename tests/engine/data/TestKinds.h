#pragma once
// Component and record kinds shared by the data tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneEvent.h"

namespace datatest {

using namespace engine;

struct Tint {
  float r = 1, g = 1, b = 1, a = 1;
};

enum class Mode { Idle, Run, Fly };

/// A plain nested record.
struct Stats {
  int level = 1;
  float power = 0.5f;
  Ref<Object> anchor;
  static void DescribeFields(FieldList<Stats>& f) {
    f.Field("level", &Stats::level).Field("power", &Stats::power).Field("anchor", &Stats::anchor);
  }
};

class Settings : public Asset {
 public:
  int lives = 3;
  float gravity = -9.81f;
  std::string title = "untitled";
  Ref<Settings> next;
  static void Register();
};

/// An event asset: scene data binds to its `Raise`.
class EventAsset : public Asset {
 public:
  int raised = 0;
  void Raise() { ++raised; }
  static void Register();
};

class Mover : public Component {
 public:
  float speed = 1;
  Ref<Object> target;
  static void Register();
};

class Probe : public Component {
 public:
  // Designer fields
  bool flag = false;
  int hits = 0;
  float speed = 1.5f;
  std::string label = "probe";
  Vec3 offset{0, 1, 0};
  Vec2i cell{0, 0};
  Quat turn = math::Identity();
  Tint tint;
  Mode mode = Mode::Idle;
  std::vector<int> levels;
  Stats stats;
  std::vector<Stats> history;
  Ref<Object> other;
  Ref<Mover> mover;
  std::vector<Ref<Object>> group;
  Ref<Settings> settings;
  Ref<Object> prefab;
  SceneEvent onDone;

  // Bindable operations and what they received
  int starts = 0;
  int restarts = 0;
  bool restartArg = true;
  float speedArg = 0;
  std::string labelArg;
  Object* followed = nullptr;
  void UI_Start() { ++starts; }
  void Restart(bool clean) {
    ++restarts;
    restartArg = clean;
  }
  void SetCount(int n) { hits = n; }
  void SetSpeed(float s) { speedArg = s; }
  void SetLabel(const std::string& s) { labelArg = s; }
  void Follow(Object* o) { followed = o; }

  void OnCreate() override { ++created; }
  static inline int created = 0;
  static void Register();
};

/// Records the order of creation across the whole scene.
class OrderProbe : public Component {
 public:
  int order = 0;
  int ExecutionOrder() const override { return order; }
  void OnCreate() override { log.push_back(object().name()); }
  static inline std::vector<std::string> log;
  static void Register();
};

void RegisterTestKinds();

/// A headless runtime whose assets are the test fixtures, with the scene loader module.
struct DataRunner {
  DataRunner();
  HeadlessRunner runner;
};

/// Path of a fixture file.
std::string Fixture(const std::string& rel);

}  // namespace datatest
