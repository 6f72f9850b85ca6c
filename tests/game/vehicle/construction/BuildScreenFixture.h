#pragma once
// The real build screen (scenes/BuildScreen: its grid, merge zone, level and part templates) in a
// headless runtime with physics, input and the pointer pick, played through a scripted pointer.
//
// The camera is set to an orthographic view of 64 pixels per world unit on a 1024 × 512 screen, so
// screen and world points convert exactly and a pointer can be put on a half cell.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ConstructionFixture.h"
#include "engine/core/Object.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/scene/PointerPicking.h"
#include "harness/LevelStartHarness.h"

class BuildScreenFixture : public ConstructionFixture {
 protected:
  using Vec2 = engine::Vec2;
  using Vec2i = engine::Vec2i;
  using Vec3 = engine::Vec3;

  void SetUp() override {
    RegisterHarnessKinds();
    runner.reset();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::PhysicsModule());
    options.modules.push_back(engine::Input::Module());
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::RenderModule());
    options.modules.push_back(engine::PointerPicking::Module());
    runner = std::make_unique<engine::HeadlessRunner>(options);
    pointer = std::make_unique<engine::PointerScript>(*runner);
    engine::Graphics::SetScreenSize(1024, 512);
    // Something stored, so the harness does not seed its demo construction.
    engine::Preferences::SetString("GridC", "");
  }
  void TearDown() override {
    pointer.reset();
    engine::Graphics::SetScreenSize(1280, 720);
  }

  /// Opens the scene; `beforeStart` runs once its objects exist, before the level starts.
  void Open(bool restarted = false, const std::function<void()>& beforeStart = {}) {
    ASSERT_NE(OpenBuildScreen(), nullptr);
    auto* harness = engine::Object::FindComponent<LevelStartHarness>();
    ASSERT_NE(harness, nullptr);
    harness->restarted = restarted;
    cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->orthographicSize = 4;
    cam->transform().SetPosition({0, 0, -10});
    if (beforeStart) beforeStart();
    Step(2);
    ASSERT_TRUE(harness->Started());
  }

  // --- Where things are on the screen ---
  Vec2 At(Vec3 world) const {
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vec2 AtCell(Vec2i c) const { return At(Grid::CellToWorld(c)); }
  Vec2 AtMerge(int i) const { return At(Cell(i)->transform().position()); }
  Vec2 AtDeMerge() const { return At(engine::Object::Find("DeMerge")->transform().position()); }
  static MergeCell* Cell(int i) { return MergeGrid::Cells()[static_cast<size_t>(i)].get(); }

  // --- Parts made from the real templates ---
  static const engine::Object* Tpl(const std::string& kind, int level) {
    auto* type = engine::Resources::Load<PartType>("parts/types/" + kind);
    EXPECT_NE(type, nullptr) << kind;
    return type ? type->PartLevels()[static_cast<size_t>(level)].get() : nullptr;
  }
  static Part* SpawnIn(int cell, const std::string& kind, int level) {
    return MergeGrid::Instance()->SpawnPartToCell(*Tpl(kind, level), Cell(cell), false);
  }
  static Part* PutOn(Vec2i cell, const std::string& kind, int level) {
    return Grid::PlacePartToCell(cell, *Tpl(kind, level), false);
  }

  // --- The player's hand ---
  /// Presses at `from`, moves through `path` (two frames at each point, so the pointer reaches
  /// what lies under it once the dragged part and the merge-zone parts let it through) and
  /// releases where it ends.
  void DragThrough(Vec2 from, const std::vector<Vec2>& path) {
    pointer->Press(from);
    for (Vec2 p : path) pointer->MoveTo(p).Hold(1);
    pointer->Release();
  }

  // --- What can be read ---
  /// The player's parts: "g(x, y)=Kind<level>" for the grid, "m<i>=Kind<level>" for merge cells,
  /// in registry and cell order.
  static std::vector<std::string> Layout() {
    std::vector<std::string> out;
    for (const auto& [cell, ref] : Grid::Parts())
      if (const Part* p = ref.get(); p && p->Type()) out.push_back("g" + Grid::CellText(cell) + "=" + Short(p));
    for (size_t i = 0; i < MergeGrid::Cells().size(); ++i)
      if (const Part* p = MergeGrid::Cells()[i]->Part()) out.push_back("m" + std::to_string(i) + "=" + Short(p));
    return out;
  }
  /// The cells of the parts without a kind (preset boxes, the driver), in registry order.
  static std::vector<Vec2i> Presets() {
    std::vector<Vec2i> out;
    for (const auto& [cell, ref] : Grid::Parts())
      if (const Part* p = ref.get(); p && !p->Type()) out.push_back(cell);
    return out;
  }
  static std::string Short(const Part* p) {
    std::string path = p->Type()->path();
    return path.substr(path.rfind('/') + 1) + std::to_string(p->Level);
  }
  /// Every stored key and its value as text, as a later run would load them.
  std::map<std::string, std::string> Stored() const {
    engine::Preferences::Flush();
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : *store)
      out[key] = std::visit(
          [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
            else return std::to_string(v);
          },
          value);
    return out;
  }
  /// The keys whose value differs between two snapshots, with the value after ("<deleted>").
  static std::map<std::string, std::string> Changed(const std::map<std::string, std::string>& before,
                                                    const std::map<std::string, std::string>& after) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : after)
      if (auto it = before.find(k); it == before.end() || it->second != v) out[k] = v;
    for (const auto& [k, v] : before)
      if (!after.contains(k)) out[k] = "<deleted>";
    return out;
  }
  static engine::Vec4 Highlight(const Part* p) {
    for (const auto& r : p->Renderers())
      if (r)
        if (const engine::ShaderValue* h = r->overrides().Find("_Highlight")) return h->vector;
    return engine::Vec4(0);
  }
  static bool CollidersOn(const Part* p) {
    for (const auto& c : p->Colliders())
      if (c && !c->enabled()) return false;
    return true;
  }

  engine::Camera* cam = nullptr;
  std::unique_ptr<engine::PointerScript> pointer;
};

inline const engine::Vec4 kAccepted(0, 0, 0, 0);
inline const engine::Vec4 kRefused(1, 0, 0, 1);
