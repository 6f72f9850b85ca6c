// Loading a scene of 1,000 objects: parsing the file, building and setting up the objects, and
// the whole load (read, parse, build, set up, tear down the previous scene).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneEvent.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"

using namespace engine;

namespace {

// A component with a typical spread of designer fields.
class BenchPart : public Component {
 public:
  int level = 1;
  float mass = 1;
  std::string label;
  Vec3 offset{0};
  Quat turn = math::Identity();
  std::vector<int> slots;
  Ref<Object> neighbour;
  SceneEvent onHit;
  void Hit() {}
  static void Register() {
    // These names must match the JSON that MakeScene writes: the kind in each component entry, the
    // keys under "fields", and "Hit" as the operation of onHit. A rename has to be made in both
    // places.
    Kind<BenchPart>("BenchPart")
        .Field("level", &BenchPart::level)
        .Field("mass", &BenchPart::mass)
        .Field("label", &BenchPart::label)
        .Field("offset", &BenchPart::offset)
        .Field("turn", &BenchPart::turn)
        .Field("slots", &BenchPart::slots)
        .Field("neighbour", &BenchPart::neighbour)
        .Field("onHit", &BenchPart::onHit)
        .Operation("Hit", &BenchPart::Hit);
  }
};

constexpr int kRoots = 50;
constexpr int kChildren = 19;  // 50 × (1 + 19) = 1,000 objects

// Ids run from 1 without gaps, each root followed by its children: root 0 takes 1 and its children
// 2 to 20, root 1 takes 21 and its children 22 to 40, up to 1000.
Json MakeScene() {
  Json objects = Json::array();
  int64_t id = 1;
  for (int r = 0; r < kRoots; ++r) {
    int64_t rootId = id;
    // A root's neighbour is its first child and a child's neighbour is its root, so references
    // point both forward and backward in the document.
    auto object = [&](const std::string& name, int64_t self, int64_t neighbour) {
      Json fields = {{"level", self % 7},
                     {"mass", 0.5 + static_cast<double>(self % 10)},
                     {"label", "part " + std::to_string(self)},
                     {"offset", {self % 3, 0.25, -1}},
                     {"turn", {0, self % 360, 0}},
                     {"slots", {1, 2, 3, 4}},
                     {"neighbour", {{"ref", neighbour}}}};
      // Every tenth id gets an event entry, so 100 of the 1,000 objects carry one.
      if (self % 10 == 0) fields["onHit"] = Json::array({{{"target", {{"ref", neighbour}}}, {"operation", "Hit"}}});
      // Component ids are offset by 100000, which puts them at 100001 to 101000, clear of the
      // object ids. Json::array keeps a list an array even when it holds one entry or none.
      return Json{{"id", self},
                  {"name", name},
                  {"position", {self % 5, 0, self % 11}},
                  {"rotation", {0, 90, 0}},
                  {"scale", {1, 1, 1}},
                  {"components", Json::array({{{"kind", "BenchPart"}, {"id", self + 100000}, {"fields", fields}}})},
                  {"children", Json::array()}};
    };
    Json root = object("Root " + std::to_string(r), id++, rootId + 1);
    for (int c = 0; c < kChildren; ++c) {
      int64_t self = id++;
      root["children"].push_back(object("Child " + std::to_string(c), self, rootId));
    }
    objects.push_back(std::move(root));
  }
  return Json{{"kind", "Scene"}, {"name", "Big"}, {"objects", std::move(objects)}};
}

struct Fixture {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_data_assets";
  std::string text;
  Json doc;
  Fixture() {
    std::filesystem::create_directories(dir / "scenes");
    doc = MakeScene();
    text = doc.dump();
    // The unnamed stream closes at the end of its statement, so the file is complete on disk
    // before a benchmark loads it.
    std::ofstream(dir / "scenes" / "Big.json") << text;
    std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/Big"]})";
  }
  ~Fixture() { std::filesystem::remove_all(dir); }
};

// Points at main's local fixture, set before the benchmarks run, because a benchmark function
// receives only its state.
Fixture* g_fixture = nullptr;

void BM_ParseScene1000(benchmark::State& state) {
  for (auto _ : state) {
    // The parsed document is also destroyed within the iteration, so the figure includes freeing
    // it.
    Json j = Json::parse(g_fixture->text);
    benchmark::DoNotOptimize(j);
  }
}
BENCHMARK(BM_ParseScene1000)->Unit(benchmark::kMillisecond);

void BM_BuildScene1000(benchmark::State& state) {
  for (auto _ : state) {
    // Builds from the document already in memory, so no file reading or parsing is timed.
    Scene* s = SceneFile::BuildScene(g_fixture->doc, "Big.json", 0, "scenes/Big");
    // Unloading is left out of the figure but still done each time, or the built scenes would pile
    // up.
    state.PauseTiming();
    SceneManager::UnloadScene(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildScene1000)->Unit(benchmark::kMillisecond);

// Read, parse, build, set up, and tear the previous copy down: what a level switch costs.
void BM_LoadScene1000(benchmark::State& state) {
  for (auto _ : state) {
    Scene* s = SceneLoader::LoadScenePathNow("scenes/Big", 0);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

void BM_SaveScene1000(benchmark::State& state) {
  // Loaded once, outside the timing; the loop measures only turning the scene into JSON and then
  // text, with no file written.
  Scene* s = SceneLoader::LoadScenePathNow("scenes/Big", 0);
  for (auto _ : state) {
    std::string out = SceneFile::WriteScene(*s).dump();
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_SaveScene1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  BenchPart::Register();
  Fixture fixture;
  g_fixture = &fixture;
  RuntimeOptions options;
  options.assetsPath = fixture.dir.string();
  options.modules.push_back(SceneLoader::Module());
  {
    // The inner scope destroys the runner before the fixture deletes the directory that assetsPath
    // names.
    HeadlessRunner runner(options);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return 0;
}
