// Every shipped scene reads with every kind known, and saving it back loses none of them.
#include "game/GameKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderModule.h"

using engine::Json;

namespace {

// Component kinds by the id of the object that holds them, through the whole tree.
std::map<int64_t, std::vector<std::string>> KindsById(const Json& doc) {
  // Kinds are kept in component order, so comparing two of these maps also notices a reordering.
  // Objects without an id share the key -1 and their kinds run together.
  std::map<int64_t, std::vector<std::string>> out;
  // A `std::function` rather than `auto`, so that the lambda can call itself for the children.
  std::function<void(const Json&)> walk = [&](const Json& o) {
    // Indexing creates the entry even for an object without components, so losing such an object
    // still shows up as a missing key.
    auto& kinds = out[o.value("id", int64_t{-1})];
    for (const Json& c : o.value("components", Json::array())) kinds.push_back(c.value("kind", std::string()));
    for (const Json& child : o.value("children", Json::array())) walk(child);
  };
  for (const Json& o : doc["objects"]) walk(o);
  return out;
}

std::vector<std::string> ShippedScenes() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(GAME_ASSETS_DIR) + "/scenes"))
    if (e.path().extension() == ".json") out.push_back("scenes/" + e.path().stem().string());
  // Directory iteration has no specified order; sorting makes every run visit the scenes in the
  // same one.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(GameKinds, EveryShippedSceneReadsCleanlyAndSavesBackEveryKind) {
  const std::vector<std::string> scenes = ShippedScenes();
  // Without this a wrong or empty folder would give no scenes, and the loop below would pass
  // without checking anything.
  ASSERT_GE(scenes.size(), 3u);
  for (const std::string& path : scenes) {
    engine::RuntimeOptions o;
    o.assetsPath = GAME_ASSETS_DIR;
    o.modules.push_back(engine::SceneLoader::Module());
    o.modules.push_back(engine::RenderModule(engine::RenderOptions{}));
    // A runner for each scene, so nothing loaded for one is carried by it into the next.
    engine::HeadlessRunner runner(o);
    // Opened for editing, as the level tool opens a scene it saves back.
    engine::Application::SetPlaying(false);
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
    RegisterGameKinds();
    // Opened after the kinds are registered and before the first read, so it covers both the
    // loading and the saving of this scene.
    engine::LogCapture log;
    Json file;
    std::string problem;
    ASSERT_TRUE(engine::SceneLoader::ReadSceneFile(path, file, problem)) << problem;
    // Starts at -1 so that the check for 0 passes only if the loader really wrote its count.
    int faults = -1;
    engine::Scene* scene = engine::SceneLoader::LoadScenePathNow(path, -1, &faults);
    ASSERT_NE(scene, nullptr) << path;
    EXPECT_EQ(faults, 0) << path << "\n" << log.Joined();
    EXPECT_EQ(log.Count("unknown component kind"), 0) << path << "\n" << log.Joined();

    const Json saved = engine::SceneFile::WriteScene(*scene);
    EXPECT_EQ(log.Count("not registered"), 0) << path << "\n" << log.Joined();
    // Compares against the raw file read above, not against the loaded scene, so a component
    // dropped while loading is caught too.
    EXPECT_EQ(KindsById(saved), KindsById(file)) << path;
    // Saved again after a second load, nothing moves.
    const std::string text = engine::SceneFile::Text(saved);
    engine::Scene* again = engine::SceneFile::BuildScene(saved, path, -1, path);
    // Text against text, both from the writer: the file itself may be laid out differently, but a
    // second round must change nothing.
    EXPECT_EQ(engine::SceneFile::Text(engine::SceneFile::WriteScene(*again)), text) << path;
  }
}

TEST(GameKinds, EveryShippedTemplateAndRecordReadsWithoutAFault) {
  engine::RuntimeOptions o;
  o.assetsPath = GAME_ASSETS_DIR;
  o.modules.push_back(engine::RenderModule(engine::RenderOptions{}));
  engine::HeadlessRunner runner(o);
  engine::Application::SetPlaying(false);
  engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
  RegisterGameKinds();
  // Designer files other than scenes, meshes' folders and materials (read by their loaders).
  const std::filesystem::path root(GAME_ASSETS_DIR);
  int read = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::filesystem::path rel = std::filesystem::relative(e.path(), root);
    // The first part of the relative path: the folder for a nested file, or the file's own name at
    // the root, which is how "build.json" can be matched below.
    const std::string top = rel.begin()->string();
    if (e.path().extension() != ".json" || top == "scenes" || top == "materials" || top == "physics" ||
        top == "build.json")
      continue;
    std::string path = rel.string();
    // Drops the five characters of ".json", so "a/b.json" is loaded as "a/b".
    path.resize(path.size() - 5);
    engine::LogCapture log;
    std::string why;
    EXPECT_NE(engine::Resources::LoadAsset(path, &why), nullptr) << path << ": " << why;
    // An asset that loads but logs any line also fails. These are EXPECTs, so one bad file does
    // not hide the ones after it.
    EXPECT_TRUE(log.lines().empty()) << path << "\n" << log.Joined();
    ++read;
  }
  // Guards against a filter or folder change that would skip nearly everything and still pass.
  EXPECT_GT(read, 40);
  // Both calls come before the end of the scope, while the runner still exists.
  engine::Preferences::Close();
  engine::Resources::UnloadAll();
}
