// The game executable. Until the renderer exists it runs headless: a small built-in scene for
// a few frames, then it reports what ran and exits.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferencesModule.h"
#include "game/foundation/TimerExtension.h"

using namespace engine;

namespace {

// Spins its object so the frames have something to do.
class Spinner : public Component {
 public:
  float degreesPerSecond = 90;
  void OnFrame() override { transform().Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0)); }
};

struct Args {
  bool headless = true;
  int frames = 10;
  engine::PreferencesOptions prefs;
};

Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string_view s = argv[i];
    if (s == "--headless") a.headless = true;
    else if (s == "--frames" && i + 1 < argc) a.frames = std::max(1, std::atoi(argv[++i]));
    else if (a.prefs.ParseArgument(argc, argv, i)) continue;
    else std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  Args args = Parse(argc, argv);
  TimerExtension::RegisterStartupHook();
  RuntimeOptions options;
  options.headless = true;  // the windowed back end is not built yet
  options.assetsPath = GAME_ASSETS_DIR;
  options.modules.push_back(PreferencesModule(args.prefs));
  Runtime::Start(options);

  Scene* scene = SceneManager::CreateScene("Built-in", 0);
  SceneManager::SetActiveScene(scene);
  Object* root = Object::Create("Turntable");
  for (int i = 0; i < 3; ++i) Object::Create("Spinner " + std::to_string(i), root)->AddComponent<Spinner>();
  Runtime::FirstSceneLoaded();

  int ticks = 0;
  TimerExtension::OnUpdate.Add([&ticks] { ++ticks; });
  for (int f = 0; f < args.frames && !Application::quitRequested(); ++f) Runtime::Frame(1.0f / 60.0f);

  Vec3 e = root->child(0)->transform().eulerAngles();
  std::printf("Ran scene '%s' headless: %d objects, %lld frames, %d scheduler steps, %.3f s of game time, "
              "first spinner at %.1f degrees.\n",
              scene->name().c_str(), 1 + static_cast<int>(root->childCount()),
              static_cast<long long>(Time::frameCount()), ticks, Time::time(), e.y);
  Runtime::Stop();
  return 0;
}
