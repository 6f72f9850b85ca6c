// Saving back: nothing the program cannot read is dropped, a save that fails keeps the old
// file, and loading and saving an unchanged file changes no byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"
#include "tests/engine/core/FileSizeLimit.h"
#include "tests/engine/data/TestKinds.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;
using namespace datatest;

namespace {

// A component of a kind nobody registers, between two known ones, with every sort of value.
const char* kWithUnknownKind = R"({
  "kind": "Scene", "format": 1, "name": "Later",
  "objects": [
    { "id": 1, "name": "Car", "rotation": [0, 30, 0],
      "components": [
        { "kind": "Probe", "id": 2, "fields": { "hits": 3, "other": { "ref": 5 } } },
        { "kind": "FromALaterVersion", "id": 3, "enabled": false,
          "fields": { "odd": [1, { "x": "y" }, null], "target": { "ref": 1 }, "speed": 0.30000001 },
          "extra": "kept too" },
        { "kind": "Mover", "id": 4, "fields": { "speed": 2 } }
      ],
      "children": [ { "id": 5, "name": "Wheel" } ] }
  ]
})";

const Json& Components(const Json& doc) { return doc["objects"][0]["components"]; }

}  // namespace

TEST(Saving, AComponentOfAnUnknownKindIsKeptAndWrittenBackAsItWas) {
  DataRunner r;
  LogCapture log;
  const Json doc = Json::parse(kWithUnknownKind);
  int faults = 0;
  Scene* scene = SceneFile::BuildScene(doc, "Later.json", -1, "", &faults);
  EXPECT_EQ(faults, 1);
  EXPECT_EQ(log.Count("unknown component kind 'FromALaterVersion'; kept as it is"), 1) << log.Joined();
  Object* car = scene->root(0);
  ASSERT_EQ(car->components().size(), 3u);
  EXPECT_EQ(car->GetComponent<Probe>()->hits, 3);
  EXPECT_EQ(car->GetComponent<Mover>()->speed, 2) << "the kinds after it still load";

  const Json saved = SceneFile::WriteScene(*scene);
  EXPECT_EQ(Components(saved)[1], Components(doc)[1]) << "verbatim, in its place";
  EXPECT_EQ(Components(saved)[0]["kind"], "Probe");
  EXPECT_EQ(Components(saved)[2]["kind"], "Mover");
  // Copies carry it too, so a template of a later version survives being instantiated and saved.
  Object* copy = Object::Instantiate(*car);
  EXPECT_EQ(SceneFile::WriteTemplate(*copy)["object"]["components"][1]["fields"], Components(doc)[1]["fields"]);
}

TEST(Saving, LoadingAndSavingAnUnchangedFileChangesNoByte) {
  DataRunner r;
  TempFolder dir;
  // Euler angles that do not come back exactly through a quaternion, a quaternion, floats
  // that print long.
  Json doc = Json::parse(kWithUnknownKind);
  doc["objects"][0]["rotation"] = Json::parse("[15.3, 271.7, -33.3]");
  doc["objects"][0]["children"][0]["rotation"] = Json::parse("[0.1, 0.2, 0.3, 0.9]");
  doc["objects"][0]["position"] = Json::parse("[0.1, 1e-07, 123456.789]");
  const std::string file = dir.file("Later.json");
  ASSERT_TRUE(SceneFile::Save(doc, file));

  for (int pass = 0; pass < 3; ++pass) {
    Json read;
    std::string error;
    ASSERT_TRUE(Resources::ReadJsonFile(file, read, error));
    Scene* scene = SceneFile::BuildScene(read, file, -1, "");
    bool changed = true;
    ASSERT_TRUE(SceneFile::Save(SceneFile::WriteScene(*scene), file, &changed));
    const std::string now = *ReadWholeFile(file);
    if (pass == 0) {
      // The first save writes the kept form (position floats as read back, ids); after it,
      // nothing moves.
      EXPECT_EQ(Json::parse(now)["objects"][0]["rotation"], doc["objects"][0]["rotation"]);
      EXPECT_EQ(Json::parse(now)["objects"][0]["children"][0]["rotation"], doc["objects"][0]["children"][0]["rotation"]);
    } else {
      EXPECT_FALSE(changed) << pass;
    }
    EXPECT_EQ(Json::parse(now)["objects"][0]["rotation"], Json::parse("[15.3, 271.7, -33.3]")) << pass;
    SceneManager::UnloadScene(scene);
  }

  // A rotation changed at run time is written as it is now.
  Json read;
  std::string error;
  ASSERT_TRUE(Resources::ReadJsonFile(file, read, error));
  Scene* scene = SceneFile::BuildScene(read, file, -1, "");
  scene->root(0)->transform().SetLocalEulerAngles(Vec3(0, 45, 0));
  Json saved = SceneFile::WriteScene(*scene);
  EXPECT_NEAR(saved["objects"][0]["rotation"][1].get<double>(), 45, 1e-4);
}

TEST(Saving, ASaveThatFailsKeepsTheOldFileWholeAndSaysSo) {
  DataRunner r;
  TempFolder dir;
  const std::string file = dir.file("Big.json");
  Json small = Json::parse(kWithUnknownKind);
  ASSERT_TRUE(SceneFile::Save(small, file));
  const std::string old = *ReadWholeFile(file);

  // A scene far larger than the 8 KiB the "disk" still takes.
  Json big = small;
  for (int i = 0; i < 400; ++i) big["objects"].push_back(Json{{"id", 100 + i}, {"name", "Filler " + std::to_string(i)}});
  LogCapture log;
  {
    FileSizeLimit full(8192);
    EXPECT_FALSE(SceneFile::Save(big, file));
  }
  EXPECT_EQ(log.Count("cannot write"), 1) << log.Joined();
  EXPECT_TRUE(log.Contains("the old file is unchanged"));
  EXPECT_EQ(ReadWholeFile(file), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

  // Saving exactly what the file holds writes nothing: the file is the same one, untouched.
  struct stat before {}, after {};
  ::stat(file.c_str(), &before);
  bool changed = true;
  EXPECT_TRUE(SceneFile::Save(small, file, &changed));
  EXPECT_FALSE(changed);
  ::stat(file.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(Saving, ObjectsMadeAfreshInTheSamePlaceTakeTheOldIds) {
  DataRunner r;
  Scene* s = SceneLoader::LoadSceneNow(0);
  ASSERT_NE(s, nullptr);
  const std::vector<Object*> roots = s->roots();
  const SceneFile::IdPlaces places = SceneFile::RecordIds(roots);
  // A builder regenerates the player's child and adds a new one.
  Object* player = s->root(0);
  Object::DestroyImmediate(player->FindChild("Hand"));
  Object* hand = Object::Create("Hand", player);
  Object* extra = Object::Create("Extra", player);
  hand->AddComponent<Mover>();
  SceneFile::ReuseIds(roots, places);
  Json doc = SceneFile::WriteScene(*s);
  const Json& children = doc["objects"][0]["children"];
  EXPECT_EQ(children[0]["name"], "Hand");
  EXPECT_EQ(children[0]["id"], 3) << "the old Hand's id";
  EXPECT_GT(children[1]["id"].get<int>(), 20) << "a new place gets a fresh id";
  EXPECT_GT(children[0]["components"][0]["id"].get<int>(), 20);
  (void)extra;
}

TEST(Saving, LoadsCountTheirFaultsAndOnlySceneFilesReadAsScenes) {
  DataRunner r;
  LogCapture log;
  struct Case {
    const char* path;
    int faults;
  } loads[] = {{"scenes/Refs", 0}, {"scenes/Bad", 4}, {"scenes/Malformed", 1}};
  for (const Case& c : loads) {
    int faults = -1;
    ASSERT_NE(SceneLoader::LoadScenePathNow(c.path, -1, &faults), nullptr);
    EXPECT_EQ(faults, c.faults) << c.path;
  }
  struct Problem {
    const char* path;
    const char* says;
  } problems[] = {
      {"scenes/Malformed", "malformed JSON"},
      {"Settings", "not a scene (its \"kind\" is \"Settings\")"},
      {"scenes/Missing", "no scene 'scenes/Missing'"},
      {"../scenes/Refs", "unsafe scene path"},
  };
  for (const Problem& p : problems) {
    Json doc;
    std::string problem;
    EXPECT_FALSE(SceneLoader::ReadSceneFile(p.path, doc, problem)) << p.path;
    EXPECT_NE(problem.find(p.says), std::string::npos) << p.path << ": " << problem;
  }
  Json doc;
  std::string problem;
  EXPECT_TRUE(SceneLoader::ReadSceneFile("scenes/Refs", doc, problem)) << problem;
}
