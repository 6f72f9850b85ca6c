// The game executable. It opens the window and draws a small built-in scene until the window
// closes; `--headless` runs the same scene with the null renderer for a few frames, then reports
// what ran and exits. `--help` lists the arguments; exit codes: 0 done, 1 a file could not be
// written, 2 a usage error or a scene that cannot be opened.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextLabel.h"
#include "engine/audio/AudioModule.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/scene/PointerPicking.h"
#include "engine/scene/WindowInput.h"
#include "engine/services/device/DesktopDevice.h"
#include "engine/services/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "CommandLine.h"
#include "game/GameKinds.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/foundation/TimerExtension.h"
#include "game/vehicle/construction/Grid.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/MediationAdvertisingConfiguration.h"
#include "game/services/publisher/OutsideServices.h"

using namespace engine;

namespace {

// Spins its object so the frames have something to do.
class Spinner : public Component {
 public:
  float degreesPerSecond = 90;
  void OnFrame() override { transform().Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0)); }
};

const CommandLine::Program kProgram{
    "game",
    "Build a vehicle from parts and drive it. Opens a window until it is closed.",
    "a small built-in scene",
    false,
    {},
};

// Something to look at in the window: the turntable's spinners as lit boxes on a floor, in
// front of a camera that looks along +z, with a title label.
void Dress(Object* turntable) {
  Object* cam = Object::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(Vec3(0, 3, -9));
  cam->transform().SetEulerAngles(Vec3(15, 0, 0));
  cam->AddComponent<Camera>();
  MeshPtr box = primitives::Box();
  const Vec4 colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.25f, 0.45f, 0.95f, 1}};
  for (size_t i = 0; i < turntable->childCount(); ++i) {
    Object* o = turntable->child(i);
    o->transform().SetPosition(Vec3(static_cast<float>(i) * 2.5f - 2.5f, 0.5f, 0));
    o->AddComponent<MeshFilter>()->sharedMesh = box;
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create("Lit"));
    r->SetOverrideColor("_Color", colours[i % 3]);
  }
  Object* floor = Object::Create("Floor");
  floor->AddComponent<MeshFilter>()->sharedMesh = primitives::Plane();
  auto* fr = floor->AddComponent<MeshRenderer>();
  fr->SetSharedMaterial(Material::Create("Lit"));
  fr->SetOverrideColor("_Color", Vec4(0.55f, 0.55f, 0.5f, 1));
  Object* title = Object::Create("Title");
  title->transform().SetPosition(Vec3(0, 2.6f, 0));
  auto* label = title->AddComponent<TextLabel>();
  label->SetText("Vehicle builder");
  label->SetFontSize(0.8f);

  // A button on the screen's canvas that reverses the spinners.
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  Object* button = Object::Create("Reverse", canvas);
  auto* rect = button->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = Vec2(0.5f, 0);
  rect->sizeDelta = Vec2(420, 140);
  rect->anchoredPosition = Vec2(0, 160);
  button->AddComponent<Image>()->color = Vec4(0.95f, 0.75f, 0.2f, 1);
  button->AddComponent<Button>()->onClick.AddListener(Delegate<>(turntable, [r = Ref<Object>(turntable)] {
    if (Object* t = r.get())
      for (size_t i = 0; i < t->childCount(); ++i)
        if (auto* s = t->child(i)->GetComponent<Spinner>()) s->degreesPerSecond = -s->degreesPerSecond;
  }));
  Object* caption = Object::Create("Label", button);
  auto* captionRect = caption->AddComponent<RectTransform>();
  captionRect->anchorMin = Vec2(0);
  captionRect->anchorMax = Vec2(1);
  captionRect->sizeDelta = Vec2(0);
  auto* text = caption->AddComponent<Text>();
  text->text = "Reverse";
  text->fontSize = 64;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Vec4(0.1f, 0.1f, 0.1f, 1);
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine args = CommandLine::Parse(argc, argv, kProgram);
  if (int code = args.Report(kProgram); code >= 0) return code;
  // A scene file that is not there, does not parse or is not a scene stops the game before any
  // window opens (it would otherwise load as an empty scene).
  const std::string assets = args.AssetsFolder(GAME_ASSETS_DIR);
  Application::SetAssetsPath(assets);
  if (!args.SceneFileReadable(kProgram)) return CommandLine::kUsage;
  TimerExtension::RegisterStartupHook();
  // The ticket count is loaded once, before any scene is set up, so every reward offer and
  // ticket view of the game scene sees it from its creation on.
  TicketInApp::RegisterStartupHook();
  // The energy store starts after the first scene is set up (with energy in use), and so does the
  // mediation service, before that scene's first frame.
  EnergyController::RegisterStartupHook();
  MediationAdvertisingConfiguration::RegisterStartupHook();
  RenderOptions render;
  render.headless = args.headless;
  render.title = "Vehicle builder";
  std::string error;
  if (!Graphics::Open(render, &error)) {
    std::fprintf(stderr, "error: %s.\nNo display? Run with --headless to play without a window.\n", error.c_str());
    return 1;
  }
  RuntimeOptions options;
  options.headless = args.headless;
  options.assetsPath = assets;
  options.modules.push_back(PreferencesModule(args.prefs));
  options.modules.push_back(PhysicsModule());
  options.modules.push_back(Input::Module());
  options.modules.push_back(AudioModule());
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(render));
  // After Input and the renderer: their steps place ours.
  options.modules.push_back(WindowInput::Module());
  options.modules.push_back(PointerPicking::Module());
  options.modules.push_back(Ui::Module());
  Runtime::Start(options);
  // Every kind the game has, so any scene file can name them.
  RegisterGameKinds();
  // The build screen restores the stored construction when a level starts; the game's flow
  // does that, so a scene opened on its own says why its grid is empty.
  bool levelStarted = false;
  GameManager::OnLevelLoadedNotClear.Add([&levelStarted] { levelStarted = true; });
  // The outside services are local stand-ins as the settings record describes them; a window
  // shows rewarded advertisements as a full-screen placeholder and opens links in the browser.
  OutsideServices::UseDesktopStandIns(Kestrova::Settings().MediationSdkSettings.DesktopStandIn, !args.headless);
  if (!args.headless) Device::Install(std::make_unique<DesktopDevice>());

  Scene* scene = nullptr;
  Object* root = nullptr;
  if (!args.scene.empty()) {
    // The scene viewer: any scene file by resource path ("scenes/Viewer" opens
    // assets/scenes/Viewer.json).
    scene = SceneLoader::LoadScenePathNow(args.scene);
    if (!scene) {
      std::fprintf(stderr, "game: cannot open scene '%s'\n", args.scene.c_str());
      Runtime::Stop();
      return CommandLine::kUsage;
    }
  } else {
    scene = SceneManager::CreateScene("Built-in", 0);
    SceneManager::SetActiveScene(scene);
    root = Object::Create("Turntable");
    for (int i = 0; i < 3; ++i) Object::Create("Spinner " + std::to_string(i), root)->AddComponent<Spinner>();
    Dress(root);
  }
  Runtime::FirstSceneLoaded();

  int ticks = 0;
  TimerExtension::OnUpdate.Add([&ticks] { ++ticks; });
  auto afterFirstFrame = [&](int f) {
    if (f == 0 && Grid::Instance() && !levelStarted)
      std::printf("%s: no level was started (the game's flow starts one), so the grid shows no stored construction.\n",
                  scene->name().c_str());
  };
  if (args.headless) {
    for (int f = 0; f < args.frames && !Application::quitRequested(); ++f) {
      Runtime::Frame(1.0f / 60.0f);
      afterFirstFrame(f);
    }
  } else {
    // Vsync paces the loop (and a target frame rate, when set); the delta is the real time
    // between frames.
    auto last = std::chrono::steady_clock::now();
    for (int f = 0; (args.frames < 0 || f < args.frames) && !Application::quitRequested(); ++f) {
      if (f > 0 && Time::targetFrameRate() > 0)
        std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / Time::targetFrameRate()));
      auto now = std::chrono::steady_clock::now();
      float dt = f == 0 ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
      last = now;
      Runtime::Frame(dt);
      afterFirstFrame(f);
    }
    int code = args.SaveScreenshot(kProgram);
    Runtime::Stop();
    return code;
  }

  std::printf("Ran scene '%s' headless: %zu top-level objects, %lld frames, %d scheduler steps, %.3f s of game time",
              scene->name().c_str(), SceneManager::ActiveScene()->rootCount(),
              static_cast<long long>(Time::frameCount()), ticks, Time::time());
  if (root) std::printf(", first spinner at %.1f degrees", root->child(0)->transform().eulerAngles().y);
  std::printf(".\n");
  Runtime::Stop();
  return 0;
}
