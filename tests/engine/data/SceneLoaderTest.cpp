// Scene loading by build index: held activation, end-of-frame activation, reloads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;
using namespace datatest;

namespace {

// Notes, from its per-frame update, whether the loaded scene had arrived yet.
class Watcher : public Component {
 public:
  // Static because the Watcher is torn down with the old scene while the test still reads its
  // notes afterwards. It also outlives the test, so it is cleared before use.
  static inline std::vector<bool> seen;
  void OnFrame() override { seen.push_back(Object::Find("Counter") != nullptr); }
};

}  // namespace

TEST(SceneLoader, ActivationWaitsUntilAllowedThenHappensAtTheEndOfTheFrame) {
  DataRunner r;
  Ref<Object> old = Object::Create("Old");
  old->AddComponent<Watcher>();
  Watcher::seen.clear();
  EXPECT_EQ(SceneLoader::sceneCount(), 5);

  auto op = SceneLoader::LoadSceneAsync(1);
  // Set before the first step, since a step with activation allowed could already bring the scene
  // in.
  op->allowSceneActivation = false;
  r.runner.Step(10);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(old) << "the current scene stays while activation is held";
  EXPECT_EQ(Object::Find("Counter"), nullptr);
  // The file is read off the main thread; give the reader time on a slow machine.
  for (int i = 0; i < 2000 && op->progress() < 0.9f; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A held load stops at 0.9 and reaches 1 on activation. The wait above gives up after 2000
  // tries, so a read that never ends fails here instead of hanging.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // The file is ready by now, so this step shows that the flag alone holds the scene back.
  r.runner.Step(1);
  EXPECT_FALSE(op->isDone());

  op->allowSceneActivation = true;
  EXPECT_FALSE(op->isDone()) << "allowing does not activate on the spot";
  Object::DontDestroyOnLoad(Object::Create("Keeper"));
  r.runner.Step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(old) << "the old scene is torn down";
  ASSERT_NE(Object::Find("Counter"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene(), op->scene());
  EXPECT_EQ(op->scene()->buildIndex(), 1);
  EXPECT_NE(Object::Find("Keeper"), nullptr);
  // The old scene's last update ran in the frame of activation, before the new scene existed.
  ASSERT_EQ(Watcher::seen.size(), 12u);
  // The steps add up to 10 + 1 + 1 = 12, with one note each. The last note comes from the step
  // that activated the scene and is still false, so activation followed the update.
  EXPECT_FALSE(Watcher::seen.back());
  EXPECT_TRUE(FrameLoop::GetCurrent().Has(FrameLoop::kEndOfFrame, SceneLoader::kStepType));
}

TEST(SceneLoader, LoadsActivateInTheOrderStarted) {
  DataRunner r;
  auto first = SceneLoader::LoadSceneAsync(4);
  first->allowSceneActivation = false;
  auto second = SceneLoader::LoadSceneAsync(1);
  r.runner.Step(2);
  EXPECT_FALSE(second->isDone()) << "a later load waits for the held one";
  first->allowSceneActivation = true;
  // One step brings in both: scene 4 first, then scene 1, which replaces it. In the other order
  // the active index would be 4 and Early would still be found.
  r.runner.Step(1);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(SceneManager::ActiveScene()->buildIndex(), 1);
  EXPECT_EQ(Object::Find("Early"), nullptr);
}

TEST(SceneLoader, ReloadRebuildsEveryObjectWhileStaticsAndPersistentObjectsSurvive) {
  DataRunner r;
  ASSERT_NE(SceneLoader::LoadSceneNow(1), nullptr);
  Ref<Object> counter = Object::Find("Counter");
  ASSERT_TRUE(counter);
  counter->GetComponent<Probe>()->hits = 99;
  Object* keeper = Object::Create("Keeper");
  auto* kept = keeper->AddComponent<Probe>();
  kept->hits = 5;
  Object::DontDestroyOnLoad(keeper);
  static Ref<Probe> instance;  // a static that holds a scene object
  instance = counter->GetComponent<Probe>();
  // Read after the old Counter's probe and the Keeper's exist, so the later rise of one stands for
  // the rebuilt Counter's probe alone.
  const int createdBefore = Probe::created;

  auto op = SceneLoader::ReloadActiveScene();
  r.runner.Step(1);
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(counter) << "every object of the scene is rebuilt";
  EXPECT_FALSE(instance) << "a static handle to a torn-down object reads none";
  Object* again = Object::Find("Counter");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponent<Probe>()->hits, 1) << "from the file, not the old run-time state";
  EXPECT_EQ(Probe::created, createdBefore + 1) << "statics keep their values";
  EXPECT_EQ(Object::Find("Keeper"), keeper);
  EXPECT_EQ(kept->hits, 5);
  EXPECT_EQ(keeper->scene(), SceneManager::PersistentScene());
}

TEST(SceneLoader, BadBuildIndexKeepsTheCurrentScene) {
  DataRunner r;
  Ref<Object> here = Object::Create("Here");
  LogCapture log;
  // There are five scenes, so the valid indices are 0 to 4. The call still hands back an
  // operation, whose scene stays null.
  auto op = SceneLoader::LoadScene(17);
  r.runner.Step(1);
  EXPECT_TRUE(here);
  EXPECT_EQ(log.Count("build index 17"), 1);
  EXPECT_EQ(op->scene(), nullptr);
}

TEST(SceneLoader, SavedSceneIsWhatTheNextLoadReads) {
  DataRunner r;
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "data_edit_assets";
  fs::create_directories(dir / "scenes");
  // Works on a copy so that the save below leaves the fixture as it is. Overwriting covers a copy
  // left behind by a run that stopped before the removal at the end.
  fs::copy_file(Fixture("scenes/Counter.json"), dir / "scenes" / "Edit.json", fs::copy_options::overwrite_existing);
  // Has to come after DataRunner, whose options set the assets path to the fixtures.
  Application::SetAssetsPath(dir.string());

  Scene* s = SceneLoader::LoadScenePathNow("scenes/Edit");
  ASSERT_NE(s, nullptr);
  Object::Find("Counter")->GetComponent<Probe>()->hits = 8;
  Object::Create("Added", s->root(0));
  ASSERT_TRUE(SceneLoader::SaveScene(*s));

  // Tears down the edited objects, so the 8 and the added child found afterwards must have been
  // read from the saved file.
  auto op = SceneLoader::ReloadActiveScene();
  r.runner.Step(1);
  ASSERT_TRUE(op->isDone());
  Object* counter = Object::Find("Counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetComponent<Probe>()->hits, 8);
  EXPECT_NE(counter->FindChild("Added"), nullptr);
  fs::remove_all(dir);
}

TEST(SceneLoader, LayerNamesComeFromTheBuildSettingsAndBadEntriesAreReported) {
  // Declared before the runner, unlike in the tests above, because the build settings are read
  // while the runner starts and their reports would otherwise be missed.
  LogCapture log;
  DataRunner r;
  EXPECT_EQ(Layers::NameToLayer("Part"), 8);
  EXPECT_EQ(Layers::NameToLayer("Decor"), 9);
  EXPECT_EQ(Layers::NameToLayer("Default"), 0) << "built-in names stay";
  EXPECT_EQ(Layers::NameToLayer("TooFar"), -1);
  EXPECT_EQ(Layers::LayerToName(11), "");
  // Each refused entry is reported once under its own key, and the good ones beside it still take
  // effect, as Part and Decor show.
  EXPECT_EQ(log.Count("field 'layers.40'"), 1) << log.Joined();
  EXPECT_EQ(log.Count("field 'layers.x'"), 1) << log.Joined();
  EXPECT_EQ(log.Count("field 'layers.11'"), 1) << log.Joined();
  // A scene file may name a layer; the name resolves through the settings.
  Scene* s = SceneFile::BuildScene(Json::parse(R"({"objects":[{"id":1,"name":"Wheel","layer":"Part"}]})"),
                                   "inline.json", -1, "");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->rootCount(), 1u);
  EXPECT_EQ(s->root(0)->layer(), 8);
}
