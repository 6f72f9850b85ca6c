// CPU cost per frame of laying out and drawing a canvas of 300 widgets (100 buttons with a
// background image, 100 text labels, 100 images in a grid), on the null back end: what the
// "UI draw" step costs every frame, and a pointer hit test over the same canvas.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

RuntimeOptions Options() {
  RuntimeOptions o;
  o.assetsPath = GAME_ASSETS_DIR;
  o.modules.push_back(Input::Module());
  o.modules.push_back(RenderModule());
  o.modules.push_back(Ui::Module());
  return o;
}

RectTransform* Element(Object* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 position) {
  Object* o = Object::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return rt;
}

// 100 panels, each holding a button (image + button), a label and an icon in a grid: 300 widgets.
Canvas* BuildCanvas() {
  Graphics::SetScreenSize(1080, 1920);
  Object* root = Object::Create("Canvas");
  root->AddComponent<RectTransform>();
  Canvas* canvas = root->AddComponent<Canvas>();
  auto* grid = Element(root, "Icons", Vec2(0, 1), Vec2(1080, 1200), Vec2(540, -600));
  grid->object().AddComponent<GridLayout>()->cellSize = Vec2(96, 96);
  for (int i = 0; i < 100; ++i) {
    Vec2 at(static_cast<float>(i % 10) * 100 - 450, static_cast<float>(i / 10) * 60 - 300);
    auto* panel = Element(root, "Panel " + std::to_string(i), Vec2(0.5f, 0.5f), Vec2(96, 56), at);
    auto* button = Element(&panel->object(), "Button", Vec2(0.5f, 0.5f), Vec2(96, 56), Vec2(0));
    button->object().AddComponent<Image>()->color = Vec4(0.2f, 0.5f, 0.9f, 1);
    button->object().AddComponent<Button>();
    auto* label = Element(&panel->object(), "Label", Vec2(0.5f, 0.5f), Vec2(96, 56), Vec2(0));
    auto* text = label->object().AddComponent<Text>();
    text->text = "Level " + std::to_string(i + 1);
    text->fontSize = 24;
    text->alignment = TextAnchor::MiddleCenter;
    auto* icon = Element(&grid->object(), "Icon " + std::to_string(i), Vec2(0, 1), Vec2(96, 96), Vec2(0));
    icon->object().AddComponent<Image>()->color = Vec4(1, 0.8f, 0.2f, 1);
  }
  return canvas;
}

void BM_LayoutAndDraw300Widgets(benchmark::State& state) {
  HeadlessRunner runner(Options());
  Canvas* canvas = BuildCanvas();
  runner.Step();
  for (auto _ : state) {
    Ui::Draw();
    benchmark::DoNotOptimize(Ui::DrawListOf(*canvas));
  }
  state.counters["vertices"] = static_cast<double>(Ui::DrawListOf(*canvas)->VtxBuffer.Size);
}
BENCHMARK(BM_LayoutAndDraw300Widgets)->Unit(benchmark::kMicrosecond);

void BM_PointerHitTest300Widgets(benchmark::State& state) {
  HeadlessRunner runner(Options());
  BuildCanvas();
  runner.Step();
  for (auto _ : state) benchmark::DoNotOptimize(Ui::PointerTarget(Vec2(540, 960)));
}
BENCHMARK(BM_PointerHitTest300Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
