// CPU cost per frame of culling and building the draw lists with the null back end: 2,000
// mesh renderers spread over a field of which the camera sees about half, a few materials,
// some renderers on a layer the camera skips. Budget: under 2 ms per frame.
#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

struct Field {
  explicit Field(int count) {
    RuntimeOptions ro;
    ro.assetsPath = GAME_ASSETS_DIR;
    ro.modules.push_back(RenderModule({}));
    runner = std::make_unique<HeadlessRunner>(ro);
    Object* c = Object::Create("Camera");
    c->transform().SetPosition(Vec3(0, 20, -60));
    c->transform().SetEulerAngles(Vec3(20, 0, 0));
    camera = c->AddComponent<Camera>();
    camera->cullingMask = ~(1u << 9);
    MeshPtr meshes[] = {primitives::Box(), primitives::Sphere(), primitives::Cylinder()};
    MaterialPtr mats[] = {Material::Create("Lit"), Material::Create("Unlit"), Material::Create("Unlit/Transparent")};
    for (int i = 0; i < count; ++i) {
      Object* o = Object::Create("R");
      // A 50 × 40 grid, 4 m apart, around the camera's view and behind it.
      o->transform().SetPosition(Vec3((i % 50 - 25) * 4.0f, 0, (i / 50 - 15) * 4.0f));
      o->transform().SetEulerAngles(Vec3(0, static_cast<float>(i * 7 % 360), 0));
      if (i % 10 == 0) o->SetLayer(9);
      o->AddComponent<MeshFilter>()->sharedMesh = meshes[i % 3];
      auto* r = o->AddComponent<MeshRenderer>();
      r->SetSharedMaterial(mats[i % 3]);
      r->SetOverrideColor("_Color", Vec4(1));
    }
    runner->Step();
  }
  std::unique_ptr<HeadlessRunner> runner;
  Camera* camera = nullptr;
};

void BM_CullAndBuildDrawList(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  DrawList list;
  for (auto _ : state) {
    Graphics::BuildDrawList(*field.camera, list);
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.counters["visible"] = static_cast<double>(list.visible.size());
}
BENCHMARK(BM_CullAndBuildDrawList)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The whole render step: pre-cull events, culling, lists, the null back end.
void BM_RenderFrameNullBackEnd(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (auto _ : state) Graphics::RenderFrame();
}
BENCHMARK(BM_RenderFrameNullBackEnd)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same while the objects move every frame (world matrices recomputed).
void BM_RenderFrameWithMovingObjects(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  const auto& renderers = Graphics::renderers();
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    for (Renderer* r : renderers) r->transform().Translate(Vec3(0, std::sin(t) * 0.01f, 0));
    Graphics::RenderFrame();
  }
}
BENCHMARK(BM_RenderFrameWithMovingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
