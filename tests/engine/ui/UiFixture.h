#pragma once
// A headless runtime with input, physics, the renderer's null back end, the pointer pick and
// the UI, on a portrait 1080 × 1920 screen (the canvases' reference, so one canvas unit is one
// pixel), and a receiver kind that scene bindings call.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/PointerPicking.h"
#include "engine/ui/Ui.h"

namespace uitest {

using namespace engine;

class UiReceiver : public Component {
 public:
  int total = 0;
  int changes = 0;
  void Add(int n) { total += n; }
  void Changed() { ++changes; }
  static void Register() {
    Kind<UiReceiver>("UiReceiver").Field("total", &UiReceiver::total).Operation("Add", &UiReceiver::Add).Operation("Changed", &UiReceiver::Changed);
  }
};

inline RuntimeOptions UiOptions() {
  RuntimeOptions o;
  o.assetsPath = UI_FIXTURES;
  o.modules.push_back(PhysicsModule());
  o.modules.push_back(Input::Module());
  o.modules.push_back(SceneLoader::Module());
  o.modules.push_back(RenderModule());
  o.modules.push_back(PointerPicking::Module());
  o.modules.push_back(Ui::Module());
  return o;
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() : runner(UiOptions()), pointer(runner) {
    Graphics::SetScreenSize(1080, 1920);
    UiReceiver::Register();
  }
  ~UiTest() override { Graphics::SetScreenSize(1280, 720); }

  /// Loads a fixture scene and runs one frame so it is laid out.
  Scene* Load(const std::string& path) {
    Scene* s = SceneLoader::LoadScenePathNow(path);
    runner.Step();
    return s;
  }
  template <class T>
  T* Find(const std::string& path) {
    Object* o = Object::Find(path);
    if (!o) {
      ADD_FAILURE() << "no object " << path;
      return nullptr;
    }
    return o->GetComponent<T>();
  }
  UiReceiver& receiver() { return *Object::Find("Receiver")->GetComponent<UiReceiver>(); }

  HeadlessRunner runner;
  PointerScript pointer;
};

}  // namespace uitest
