/*
 * Starts a headless runtime with the render module and offers helpers that fill its scene with
 * cameras, boxes and other meshes. A test picks the null or the windowed options, adds objects,
 * then steps the runner to produce a frame. The helpers return plain pointers to components that
 * belong to the scene's objects.
 */
#pragma once
// A runtime with the render module and a small scene builder shared by the render tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <optional>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"

namespace engine::testing {

inline RenderOptions NullOptions() { return RenderOptions{}; }

// Under ctest the screenshot tests share one Xvfb, whose display number a fixture leaves in a file.
inline void UseTestDisplay() {
  // Without the variable the environment is left as it is, so a run outside ctest uses the
  // caller's own display.
  const char* file = std::getenv("GAME_TEST_DISPLAY_FILE");
  if (!file) return;
  std::ifstream in(file);
  std::string number;
  // A file holding 99 gives DISPLAY the value ":99", replacing any earlier one. An empty or absent
  // file leaves DISPLAY alone.
  if (in >> number) setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

inline RenderOptions WindowOptions() {
  // The environment has to be set before the render module opens its window.
  UseTestDisplay();
  RenderOptions o;
  o.headless = false;
  o.hidden = true;
  o.vsync = false;
  o.width = 320;
  o.height = 240;
  return o;
}

class RenderFixture {
 public:
  explicit RenderFixture(RenderOptions options = NullOptions()) {
    RuntimeOptions ro;
    ro.assetsPath = GAME_ASSETS_DIR;
    ro.modules.push_back(RenderModule(options));
    runner_.emplace(ro);
    Shader::AddSearchPath(TEST_SHADERS_DIR);
  }
  HeadlessRunner& runner() { return *runner_; }

  /// A camera at `position` looking along +z.
  Camera* AddCamera(Vec3 position = Vec3(0, 0, -10), const char* name = "Camera") {
    Object* o = Object::Create(name);
    o->transform().SetPosition(position);
    return o->AddComponent<Camera>();
  }

  MeshRenderer* AddBox(const char* name, Vec3 position, MaterialPtr material, Vec3 scale = Vec3(1)) {
    return AddMesh(name, box_, position, std::move(material), scale);
  }

  MeshRenderer* AddMesh(const char* name, MeshPtr mesh, Vec3 position, MaterialPtr material, Vec3 scale = Vec3(1)) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
  }

  static MaterialPtr Unlit(Vec4 color) {
    auto m = Material::Create("Unlit");
    m->SetColor("_Color", color);
    return m;
  }

 private:
  // Optional so that the constructor body can fill in the runtime options first and then build the
  // runner in place.
  std::optional<HeadlessRunner> runner_;
  MeshPtr box_ = primitives::Box();
};

}  // namespace engine::testing
