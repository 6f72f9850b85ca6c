#pragma once
// A camera carrying the outline manager and helpers that add outlined objects, shared by the
// outline tests (null back end) and the screenshot tests (real renderer).
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/EffectsKinds.h"
#include "game/effects/OutlineObj.h"
#include "game/effects/OutlineSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace effectstest {

class OutlineScene {
 public:
  explicit OutlineScene(engine::RenderOptions options = engine::testing::NullOptions()) : scene_(options) {
    OutlineSystem::ResetStatics();
    RegisterEffectsKinds();
    camera = scene_.AddCamera(engine::Vec3(0, 0, -10), "Main Camera");
    system = camera->object().AddComponent<OutlineSystem>();
    system->Color = engine::Vec4(1, 0.8f, 0, 1);
    system->Speed = 0;
    system->Amplitude = 0;
  }
  ~OutlineScene() { OutlineSystem::ResetStatics(); }

  engine::HeadlessRunner& runner() { return scene_.runner(); }
  engine::testing::RenderFixture& scene() { return scene_; }

  /// A lit box with an outline on the same object.
  OutlineObj* AddOutlined(const char* name, engine::Vec3 position, engine::Vec3 scale = engine::Vec3(1),
                          engine::Vec4 colour = engine::Vec4(0.2f, 0.4f, 0.9f, 1)) {
    auto material = engine::Material::Create("Lit");
    material->SetColor("_Color", colour);
    engine::MeshRenderer* r = scene_.AddBox(name, position, material, scale);
    return r->object().AddComponent<OutlineObj>();
  }

  /// The renderers `cam` drew last frame with `pass`, in drawing order.
  static std::vector<engine::Renderer*> Drawn(const engine::Camera& cam, const engine::MaterialPtr& pass) {
    std::vector<engine::Renderer*> out;
    if (const engine::DrawList* list = engine::Graphics::LastDrawList(cam))
      for (const engine::DrawItem& d : list->beforeOpaque)
        if (d.material == pass.get()) out.push_back(d.renderer);
    return out;
  }

  engine::Camera* camera = nullptr;
  OutlineSystem* system = nullptr;

 private:
  engine::testing::RenderFixture scene_;
};

}  // namespace effectstest
