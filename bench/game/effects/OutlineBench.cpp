// CPU cost per frame of the outlines with 200 outlined objects that one camera sees (the null
// back end, so only the CPU side counts). BM_OutlineListsPerFrame is what the outlines add to a
// frame: the manager's update (last frame's reports emptied, lists taken off), the 200 reports
// raised by the camera's culling, and the one build of the camera's list (far to near, both
// passes: 400 draws). Budget: under 0.2 ms per frame. The two culling runs beside it show the
// camera's whole list building with the outlines on and off.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "game/effects/EffectsKinds.h"
#include "game/effects/OutlineObj.h"
#include "game/effects/OutlineSystem.h"

namespace {

using namespace engine;

struct Field {
  explicit Field(int count) {
    OutlineSystem::ResetStatics();
    RuntimeOptions ro;
    ro.assetsPath = GAME_ASSETS_DIR;
    ro.modules.push_back(RenderModule({}));
    runner = std::make_unique<HeadlessRunner>(ro);
    RegisterEffectsKinds();
    Object* c = Object::Create("Main Camera");
    c->transform().SetPosition(Vec3(0, 12, -40));
    c->transform().SetEulerAngles(Vec3(15, 0, 0));
    camera = c->AddComponent<Camera>();
    system = c->AddComponent<OutlineSystem>();
    system->Color = Vec4(1, 0.8f, 0.2f, 1);
    system->Speed = 6;
    system->Amplitude = 0.1f;
    MeshPtr box = primitives::Box();
    MaterialPtr lit = Material::Create("Lit");
    // A 20 × 10 block of parts, 1.1 apart, all in view.
    for (int i = 0; i < count; ++i) {
      Object* o = Object::Create("Part");
      o->transform().SetPosition(Vec3((i % 20 - 10) * 1.1f, (i / 20) * 1.1f, (i % 7) * 0.5f));
      o->AddComponent<MeshFilter>()->sharedMesh = box;
      auto* r = o->AddComponent<MeshRenderer>();
      r->SetSharedMaterial(lit);
      auto* outline = o->AddComponent<OutlineObj>();
      outline->useScaleShader = true;
      outline->outlineWidth = 1.06f;
      renderers.push_back(r);
    }
    OutlineSystem::Disable = false;
    runner->Step();
  }
  ~Field() {
    runner.reset();
    OutlineSystem::ResetStatics();
  }
  std::unique_ptr<HeadlessRunner> runner;
  Camera* camera = nullptr;
  OutlineSystem* system = nullptr;
  std::vector<MeshRenderer*> renderers;
};

void BM_OutlineListsPerFrame(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    field.system->OnFrame();
    for (MeshRenderer* r : field.renderers) r->onWillRender.Raise(*field.camera);
    Camera::onPreRender().Raise(*field.camera);
    benchmark::DoNotOptimize(OutlineSystem::BufferOf(*field.camera).get());
  }
  state.counters["draws"] = static_cast<double>(OutlineSystem::BufferOf(*field.camera)->commands().size());
}
BENCHMARK(BM_OutlineListsPerFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

void CullAndBuild(benchmark::State& state, bool outlines) {
  Field field(static_cast<int>(state.range(0)));
  OutlineSystem::Disable = !outlines;
  DrawList list;
  for (auto _ : state) {
    field.system->OnFrame();
    Graphics::BuildDrawList(*field.camera, list);
    benchmark::DoNotOptimize(list.beforeOpaque.data());
  }
  state.counters["outline draws"] = static_cast<double>(list.beforeOpaque.size());
}
void BM_CullAndBuildDrawListWithOutlines(benchmark::State& state) { CullAndBuild(state, true); }
void BM_CullAndBuildDrawListWithoutOutlines(benchmark::State& state) { CullAndBuild(state, false); }
BENCHMARK(BM_CullAndBuildDrawListWithOutlines)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CullAndBuildDrawListWithoutOutlines)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
