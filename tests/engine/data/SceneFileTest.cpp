// Scene files: references resolved after the whole file, bindings, round trips, templates.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;
using namespace datatest;

namespace {

// Looks the object up by name on each call, so the answer follows what is loaded now. It is null
// when the object or its Probe is missing; a caller that dereferences it at once relies on the
// scene having loaded.
Probe* PlayerProbe() {
  Object* player = Object::Find("Player");
  return player ? player->GetComponent<Probe>() : nullptr;
}

}  // namespace

TEST(SceneFile, LoadsObjectsAndResolvesObjectComponentAndAssetReferences) {
  DataRunner r;
  // Capturing starts before the load, so the zero-line check below covers whatever the loader
  // reports about the file.
  LogCapture log;
  Scene* scene = SceneLoader::LoadSceneNow(0);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
  EXPECT_EQ(scene->name(), "Refs");
  EXPECT_EQ(SceneManager::ActiveScene(), scene);
  ASSERT_EQ(scene->rootCount(), 2u);

  Object* player = scene->root(0);
  Object* world = scene->root(1);
  Object* hand = player->FindChild("Hand");
  Object* track = world->FindChild("Track");
  // Both are dereferenced below, so the test stops here if either is missing. Track is found
  // although it is inactive, as a later check confirms.
  ASSERT_TRUE(hand && track);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->layer(), 5);
  EXPECT_EQ(player->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(player->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(player->transform().localScale(), Vec3(2));
  EXPECT_FALSE(track->activeSelf());

  Probe* p = player->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->hits, 4);
  EXPECT_EQ(p->speed, 2.25f);
  EXPECT_EQ(p->label, "hero");
  EXPECT_EQ(p->offset, Vec3(0.5f, 0, -1));
  EXPECT_EQ(p->cell, Vec2i(3, 4));
  // Compares the angle between the two rotations, since rounding can shift the single components;
  // 1e-3 leaves room for that.
  EXPECT_NEAR(math::Angle(p->turn, math::Euler(0, 0, 90)), 0, 1e-3);
  // 128 / 255 is about 0.50196. Dividing by 256 instead would give 0.5 and miss the 1e-6
  // tolerance.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->mode, Mode::Run);
  EXPECT_EQ(p->levels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->stats.level, 2);
  ASSERT_EQ(p->history.size(), 2u);
  EXPECT_EQ(p->history[0].level, 5);
  EXPECT_EQ(p->history[1].power, 2);

  // Forward references (to objects later in the file) resolve like backward ones.
  EXPECT_EQ(p->other.get(), world);
  EXPECT_EQ(p->stats.anchor.get(), hand);
  EXPECT_EQ(p->history[1].anchor.get(), track) << "by path";
  EXPECT_EQ(p->mover.get(), world->GetComponent<Mover>()) << "by component id";
  // The third entry resolves to nothing yet keeps its place, so the list still has three entries.
  ASSERT_EQ(p->group.size(), 3u);
  EXPECT_EQ(p->group[0].get(), world);
  EXPECT_EQ(p->group[1].get(), track);
  EXPECT_EQ(p->group[2].get(), nullptr);
  EXPECT_EQ(world->GetComponent<Mover>()->target.get(), player);
  EXPECT_FALSE(world->GetComponent<Mover>()->enabled());

  ASSERT_TRUE(p->settings);
  EXPECT_EQ(p->settings.get(), Resources::Load<Settings>("Settings")) << "records are cached";
  EXPECT_EQ(p->settings->lives, 5);
  EXPECT_EQ(p->settings->gravity, -9.81f) << "absent record fields keep their defaults";
  ASSERT_TRUE(p->settings->next);
  EXPECT_EQ(p->settings->next->lives, 1);
  // Following next twice comes back to the same object, so loading two records that name each
  // other has to end and must share the instances instead of making new ones.
  EXPECT_EQ(p->settings->next->next.get(), p->settings.get()) << "records that name each other";

  ASSERT_TRUE(p->prefab);
  EXPECT_EQ(p->prefab->name(), "Coin");
  EXPECT_EQ(p->prefab->scene(), nullptr) << "a template stays outside every scene";
}

TEST(SceneFile, BindingsCallOperationsWithTheirArguments) {
  DataRunner r;
  ASSERT_NE(SceneLoader::LoadSceneNow(0), nullptr);
  Probe* p = PlayerProbe();
  ASSERT_NE(p, nullptr);
  Probe* listener = Object::Find("World")->FindChild("Track")->GetComponent<Probe>();
  ASSERT_NE(listener, nullptr);
  auto* win = Resources::Load<EventAsset>("events/OnWin");
  ASSERT_NE(win, nullptr);
  // Seven bindings match the seven effects checked after the first Invoke: six on the listener and
  // one on the asset. The count is taken before the lambda below is added.
  EXPECT_EQ(p->onDone.bindingCount(), 7u);

  int code = 0;
  p->onDone.AddListener([&code] { ++code; });
  p->onDone.Invoke();
  EXPECT_EQ(listener->starts, 1);
  EXPECT_EQ(listener->restarts, 1);
  EXPECT_FALSE(listener->restartArg);
  EXPECT_EQ(listener->hits, 3);
  EXPECT_EQ(listener->speedArg, 2.5f);
  EXPECT_EQ(listener->labelArg, "go");
  EXPECT_EQ(listener->followed, Object::Find("Player")->FindChild("Hand"));
  EXPECT_EQ(win->raised, 1);
  EXPECT_EQ(code, 1);

  // A target that is gone is skipped.
  Object::DestroyImmediate(&listener->object());
  // listener dangles from here on, so only the asset is looked at: raised going from 1 to 2 shows
  // that its binding still runs beside those whose target is gone.
  LogCapture log;
  p->onDone.Invoke();
  EXPECT_EQ(win->raised, 2);
  EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
}

TEST(SceneFile, SaveThenLoadGivesTheSameObjects) {
  DataRunner r;
  Scene* first = SceneLoader::LoadSceneNow(0);
  ASSERT_NE(first, nullptr);
  // The fixture gives 4 here, so 42 after the reload can only have come through the saved
  // document.
  PlayerProbe()->hits = 42;  // a run-time change is saved too
  Json saved = SceneFile::WriteScene(*first);

  std::filesystem::path file = std::filesystem::temp_directory_path() / "data_round_trip.json";
  ASSERT_TRUE(SceneFile::Save(saved, file.string()));
  Json reread;
  std::string error;
  ASSERT_TRUE(Resources::ReadJsonFile(file.string(), reread, error)) << error;
  std::filesystem::remove(file);
  EXPECT_EQ(reread, saved);

  LogCapture log;
  Scene* second = SceneFile::BuildScene(reread, file.string(), -1, "round_trip");
  EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
  // With the first scene gone, a reference that had resolved into it instead of into the second
  // scene could not pass the checks below.
  SceneManager::UnloadScene(first);
  EXPECT_EQ(SceneFile::WriteScene(*second)["objects"], saved["objects"]);

  Probe* p = second->root(0)->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hits, 42);
  EXPECT_EQ(p->other.get(), second->root(1));
  EXPECT_EQ(p->mover.get(), second->root(1)->GetComponent<Mover>());
  EXPECT_EQ(p->stats.anchor.get(), second->root(0)->FindChild("Hand"));
  EXPECT_EQ(p->prefab.get(), Resources::Load<Template>("prefabs/Coin")->root());
  EXPECT_EQ(p->onDone.bindingCount(), 7u);
  EXPECT_NEAR(math::Angle(second->root(0)->transform().localRotation(), math::Euler(0, 90, 0)), 0, 1e-3);
}

TEST(SceneFile, SavedIdsStayStableAndNewObjectsGetFreshOnes) {
  DataRunner r;
  Scene* s = SceneLoader::LoadSceneNow(0);
  ASSERT_NE(s, nullptr);
  Object* added = Object::Create("Added", s->root(0));
  added->AddComponent<Mover>()->target = s->root(1);
  Json doc = SceneFile::WriteScene(*s);
  const Json& player = doc["objects"][0];
  EXPECT_EQ(player["id"], 1);
  EXPECT_EQ(player["components"][0]["id"], 10);
  const Json& addedJson = player["children"][1];
  EXPECT_EQ(addedJson["name"], "Added");
  EXPECT_GT(addedJson["id"].get<int>(), 20);
  // The target is root(1), so the new component's reference is written with the id that object has
  // in the document, 2.
  EXPECT_EQ(addedJson["components"][0]["fields"]["target"], Json::parse(R"({"ref": 2})"));
}

TEST(SceneFile, InstantiatedTemplateReferencesPointInsideTheCopy) {
  DataRunner r;
  auto* coin = Resources::Load<Template>("prefabs/Coin");
  ASSERT_NE(coin, nullptr);
  Object* outside = Object::Create("Outside");
  Probe* original = coin->root()->GetComponent<Probe>();
  // This writes into the loaded template itself, and has to come before Instantiate for the copy
  // to carry it.
  original->stats.anchor = outside;  // a reference out of the tree stays as it is

  Object* copy = Object::Instantiate(*coin->root());
  ASSERT_NE(copy, nullptr);
  Object* sparkle = copy->FindChild("Sparkle");
  ASSERT_NE(sparkle, nullptr);
  auto* p = copy->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hits, 7);
  EXPECT_EQ(p->other.get(), sparkle);
  EXPECT_EQ(p->mover.get(), sparkle->GetComponent<Mover>());
  ASSERT_EQ(p->group.size(), 2u);
  EXPECT_EQ(p->group[0].get(), copy);
  EXPECT_EQ(p->group[1].get(), sparkle);
  EXPECT_EQ(sparkle->GetComponent<Mover>()->target.get(), copy);
  EXPECT_EQ(p->stats.anchor.get(), outside);
  EXPECT_EQ(p->settings.get(), Resources::Load<Settings>("Settings"));
  // DataRunner resets created to 0, so a count of 1 leaves room for the copy's probe but none for
  // the template's.
  EXPECT_EQ(Probe::created, 1) << "the copy is set up; the template never is";

  p->onDone.Invoke();
  EXPECT_EQ(p->starts, 1) << "a binding inside the tree calls the copy";
  EXPECT_EQ(original->starts, 0);
}

TEST(SceneFile, ExecutionOrderHoldsAcrossTheWholeScene) {
  DataRunner r;
  ASSERT_NE(SceneLoader::LoadSceneNow(4), nullptr);
  // The log is static and is emptied by DataRunner's constructor, so the three names come from
  // this load alone.
  EXPECT_EQ(OrderProbe::log, (std::vector<std::string>{"Early", "Middle", "Late"}));
}

TEST(SceneFile, TemplateSavesAndReadsBack) {
  DataRunner r;
  auto* coin = Resources::Load<Template>("prefabs/Coin");
  ASSERT_NE(coin, nullptr);
  Json doc = SceneFile::WriteTemplate(*coin->root());
  ReadContext ctx("copy");
  // ReadTree takes the object part of the document, not the whole of it. The references inside
  // have to resolve within the new tree, and ctx keeps the count of errors.
  auto tree = SceneFile::ReadTree(doc["object"], ctx);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(ctx.errors(), 0);
  EXPECT_EQ(tree->GetComponent<Probe>()->other.get(), tree->FindChild("Sparkle"));
  EXPECT_EQ(SceneFile::WriteTemplate(*tree), doc);
}

TEST(SceneFile, ObjectsDestroyedOnTheirOwnLeaveNoSavedIdsBehind) {
  DataRunner r;
  // This scene stays loaded through all the reads, so the check at the end can show that sweeping
  // spares the ids of living objects.
  Scene* kept = SceneLoader::LoadSceneNow(0);
  ASSERT_NE(kept, nullptr);
  Json doc;
  std::string error;
  ASSERT_TRUE(Resources::ReadJsonFile(Fixture("scenes/Refs.json"), doc, error)) << error;

  // A level read again and again whose objects go one by one (not with their whole scene), as a
  // long session's levels do.
  const size_t before = detail::KeptFileIdCount();
  size_t perRead = 0;
  constexpr int kReads = 1000;
  for (int i = 0; i < kReads; ++i) {
    Scene* level = SceneFile::BuildScene(doc, "Refs.json", -1, "level");
    // Measured once, while the first level is still whole: the number of entries one read adds.
    if (i == 0) perRead = detail::KeptFileIdCount() - before;
    while (level->rootCount() > 0) Object::DestroyImmediate(level->root(0));
    SceneManager::UnloadScene(level);
  }
  ASSERT_GT(perRead, 0u);
  // With 5 entries per read, for example, a table that is never swept would grow by 5000, while
  // the bound below allows 2 * 1024 + 2 * 5 = 2058. Too small a product could stay under the bound
  // without any sweep.
  ASSERT_GT(perRead * kReads, 4096u) << "too few entries to tell a swept table from one that grows";
  // Destroyed objects' entries are swept as the table grows: it stays within a few sweeps' worth.
  EXPECT_LT(detail::KeptFileIdCount(), before + 2 * 1024 + 2 * perRead);
  // What is still alive keeps the ids it was read with.
  Json saved = SceneFile::WriteScene(*kept);
  EXPECT_EQ(saved["objects"][0]["id"], 1);
  EXPECT_EQ(saved["objects"][0]["components"][0]["id"], 10);
}
