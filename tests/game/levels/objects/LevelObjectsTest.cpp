// The finish and its stars, coins, breakable props, the gravity zone and the game-state bridges,
// through real physics contacts and the real store.
#include <gtest/gtest.h>

#include <vector>

#include "LevelObjectsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/levels/objects/Coin.h"
#include "game/levels/objects/DestroyChecker.h"
#include "game/levels/objects/GameStartHandler.h"
#include "game/levels/objects/Gravitation.h"
#include "game/levels/objects/LevelFailedHandler.h"

using engine::Object;
using engine::Vec3;

namespace {

using LevelObjects = LevelObjectsFixture;

/// A contact that carries `impulse` (N·s) along y.
engine::Contact Hit(float impulse) {
  engine::Contact c;
  c.impulse = Vec3(0, impulse, 0);
  return c;
}

TEST(FinishStars, ComeFromTheStarBoxCountAtLaunchAndNow) {
  struct Case {
    int atLaunch, now, stars;
  };
  // All star boxes kept gives 3, some kept gives 2, none kept gives 1. Equality counts first, so 0
  // at launch and 0 now rates 3 and not 1.
  const Case cases[] = {{3, 3, 3}, {3, 2, 2}, {3, 1, 2}, {3, 0, 1}, {0, 0, 3}, {1, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(FinishTrigger::Stars(c.atLaunch, c.now), c.stars) << c.atLaunch << "/" << c.now;
}

// A finish line as a trigger box centred at z = 10, with the star counts it reports kept in order
// of arrival. Tests start their objects at z = 0 and send them through along +z.
class Finish : public LevelObjectsFixture {
 protected:
  Finish() {
    Object* line = Box("Finish", Vec3(0, 0, 10), Vec3(6, 4, 1));
    line->GetComponent<engine::BoxCollider>()->isTrigger = true;
    finish = line->AddComponent<FinishTrigger>();
    FinishTrigger::OnPlayerEndLevel.Add([this](int s) { reports.push_back(s); });
  }
  /// Slides `o` through the finish line with gravity off.
  void DriveThrough(Object* o) {
    auto* body = o->GetComponent<engine::Rigidbody>();
    body->useGravity = false;
    // At 20 units a second, 60 frames of 1/60 s carry the object from z = 0 to about z = 20, well
    // past the far side of the line at 10.5.
    body->SetVelocity(Vec3(0, 0, 20));
    Step(60);
  }
  FinishTrigger* finish = nullptr;
  std::vector<int> reports;
};

TEST_F(Finish, RatesTheRunAgainstTheLaunchSnapshotAndReportsOnce) {
  // Set before the launch, because the finish takes its snapshot of the count then; the later
  // change to 2 gives Stars(3, 2) = 2.
  Part::SetPartCount(3);
  Launch();
  EXPECT_EQ(finish->PartCountAtLaunch(), 3);
  Part::SetPartCount(2);  // one star box lost on the way
  PlayerPart* driver = Driver(Vec3(0, 0, 0), false);
  // A second collider of the driver enters too, in the same steps.
  driver->object().AddComponent<engine::SphereCollider>()->center = Vec3(0, 0, 0.8f);
  DriveThrough(&driver->object());
  ASSERT_EQ(reports, std::vector<int>{2});
  EXPECT_TRUE(finish->Locked());
  // Back again and through once more: nothing more.
  driver->transform().SetPosition(Vec3(0, 0, 0));
  DriveThrough(&driver->object());
  EXPECT_EQ(reports, std::vector<int>{2});
}

TEST_F(Finish, IgnoresWhatIsNotTheDriverAndEverythingOutsideARun) {
  struct Case {
    const char* what;
    bool tagged, driver, running;
  };
  // Each case lacks one of the three conditions: the tag, the driver part or a running game.
  const Case cases[] = {
      {"untagged driver", false, true, true},
      {"tagged object without a driver part", true, false, true},
      {"the driver on the build screen", true, true, false},
  };
  for (const Case& c : cases) {
    GameManager::GameStarted = c.running;
    Object* o = Box("Thing", Vec3(0, 0, 0), Vec3(1), 1);
    o->SetTag(c.tagged ? "Player" : "Untagged");
    if (c.driver) o->AddComponent<PlayerPart>();
    DriveThrough(o);
    EXPECT_TRUE(reports.empty()) << c.what;
    EXPECT_FALSE(finish->Locked()) << c.what;
    Object::DestroyImmediate(o);
  }
  // The report was not used up: the driver of a run still finishes, with no star box at all.
  GameManager::GameStarted = true;
  // No star box was counted at a launch and none is there now, so the rating is Stars(0, 0) = 3.
  DriveThrough(&Driver(Vec3(0, 0, 0), false)->object());
  EXPECT_EQ(reports, std::vector<int>{3});
}

TEST_F(LevelObjects, CoinPaysOnceForAVehicleAndLeavesItsBurst) {
  engine::Preferences::SetInt(MoneyUI::kMoneyKey, 100);
  std::vector<std::string> events;
  MoneyUI::OnAddMoney.Add([&](int a) { events.push_back("add " + std::to_string(a)); });
  MoneyUI::MoneyChange.Add([&](int b) { events.push_back("balance " + std::to_string(b)); });
  auto burst = Object::CreateDetached("Burst");
  Object* coinObject = Inactive("Coin");
  coinObject->transform().SetPosition(Vec3(0, 1, 5));
  coinObject->AddComponent<engine::SphereCollider>()->isTrigger = true;
  auto* coin = coinObject->AddComponent<Coin>();
  coin->particle = burst.get();
  coinObject->SetActive(true);

  // Something that is not a vehicle part passes through first.
  Object* ball = Box("Ball", Vec3(0, 1, 0), Vec3(0.5f), 1);
  ball->GetComponent<engine::Rigidbody>()->useGravity = false;
  ball->GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(0, 0, 20));
  // Half a second at 20 units a second takes the ball from z = 0 to about z = 10, past the coin at
  // z = 5.
  Step(30);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(coin->PickedUp());

  // Two vehicle parts reach it in the same step.
  for (float x : {-0.3f, 0.3f}) {
    // With centres 0.6 apart and a width of 0.5, the parts keep a gap of 0.1, so they travel side
    // by side without touching and reach the coin together.
    Object* part = Box("Part", Vec3(x, 1, 3), Vec3(0.5f), 1);
    part->SetLayer(engine::Layers::NameToLayer("Part"));
    part->GetComponent<engine::Rigidbody>()->useGravity = false;
    part->GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(0, 0, 20));
  }
  Step(30);
  EXPECT_EQ(events, (std::vector<std::string>{"add 1", "balance 101"}));
  EXPECT_EQ(MoneyUI::Money(), 101) << "added to the stored balance, not to an unread 0";
  EXPECT_EQ(engine::Preferences::GetInt(MoneyUI::kMoneyKey, 0), 101);
  EXPECT_EQ(Object::Find("Coin"), nullptr);
  Object* copy = Object::Find("Burst");
  ASSERT_NE(copy, nullptr);
  // With no parent, the copy is not taken away along with the coin, which is gone by now.
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_NEAR(glm::length(copy->transform().position() - Vec3(0, 1, 5)), 0, 1e-5f);
}

TEST_F(LevelObjects, CoinsShowOnlyUntilTheirLevelIsCompleted) {
  struct Case {
    int level, maxLevel;
    bool shown;
  };
  // A coin hides when its level is below the stored value: 2 of 3 hides it, while 3 of 3 and 4 of
  // 3 show it.
  const Case cases[] = {{0, 0, true}, {3, 3, true}, {2, 3, false}, {4, 3, true}};
  for (const Case& c : cases) {
    GameManager::CurrentLevelID = c.level;
    engine::Preferences::SetInt(Coin::kMaxLevelKey, c.maxLevel);
    Object* o = Inactive("Coin");
    o->AddComponent<Coin>();
    // The coin decides as it is switched on, so the level and the stored value have to be set
    // first.
    o->SetActive(true);
    EXPECT_EQ(o->activeSelf(), c.shown) << c.level << " of " << c.maxLevel;
    Object::DestroyImmediate(o);
  }
}

TEST_F(LevelObjects, PropBreaksOnceOnlyAboveItsForce) {
  Object* prop = Box("Crate", Vec3(0, 0.5f, 0), Vec3(1), 5);
  Object* intact = Object::Create("Intact", prop);
  Object* debris = Object::Create("Debris");
  debris->SetActive(false);
  auto* checker = prop->AddComponent<DestroyChecker>();
  checker->destroyForce = 12;
  checker->debris = debris;
  // The handler is called directly so that the impulse is exact. The comparison is strict: 12
  // holds and 12.01 breaks.
  checker->OnContactBegin(Hit(12));
  EXPECT_FALSE(checker->Broken()) << "exactly at the force";
  checker->OnContactBegin(Hit(12.01f));
  EXPECT_TRUE(checker->Broken());
  EXPECT_TRUE(debris->activeSelf());
  // Switched off by hand, so that a second break would show by switching it on again.
  debris->SetActive(false);
  checker->OnContactBegin(Hit(100));
  EXPECT_FALSE(debris->activeSelf()) << "broken once";
  // A frame passes so that deferred removals have taken effect before the lookups.
  Step();
  EXPECT_EQ(Object::Find("Intact"), nullptr);
  EXPECT_EQ(prop->GetComponent<engine::Rigidbody>(), nullptr);
  (void)intact;

  // Without an intact model the prop still breaks, with one line.
  engine::LogCapture log;
  Object* bare = Box("Bare", Vec3(5, 0.5f, 0), Vec3(1), 5);
  auto* bareChecker = bare->AddComponent<DestroyChecker>();
  // The force is left at its default, which an impulse of 1 already exceeds.
  bareChecker->OnContactBegin(Hit(1));
  EXPECT_TRUE(bareChecker->Broken());
  EXPECT_EQ(log.Count("no intact model"), 1);
}

TEST_F(LevelObjects, PropBreaksUnderAHeavyLandingAndNotUnderALightOne) {
  Box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
  struct Case {
    const char* what;
    float mass, height;
    bool breaks;
  };
  // The impulse is about mass times landing speed. The heavy box falls 5.1 units under gravity 20
  // and lands at about 14 units a second, so 50 × 14 = 700 against a limit of 20. The light one
  // would need 20 / 0.1 = 200 units a second.
  const Case cases[] = {{"light and low", 0.1f, 0.6f, false}, {"heavy from high", 50, 6, true}};
  float x = -10;
  for (const Case& c : cases) {
    Object* prop = Box("Prop", Vec3(x, 0.5f, 0), Vec3(1), 1, true);
    Object::Create("Intact", prop);
    auto* checker = prop->AddComponent<DestroyChecker>();
    checker->destroyForce = 20;
    Box("Falling", Vec3(x, 0.5f + c.height, 0), Vec3(0.8f), c.mass);
    Step(90);
    EXPECT_EQ(checker->Broken(), c.breaks) << c.what;
    x += 10;
  }
}

TEST_F(LevelObjects, GravityZoneSetsGravityAndLeavingItRestoresTheGamesGravity) {
  EXPECT_EQ(engine::Physics::gravity(), Vec3(0, -20, 0)) << "the game starts under its own gravity";
  Object* zone = Inactive("Zone");
  // Set while the zone is off, because switching it on is what writes the gravity.
  zone->AddComponent<Gravitation>()->gravitation = Vec3(0, -3, 1);
  zone->SetActive(true);
  EXPECT_EQ(engine::Physics::gravity(), Vec3(0, -3, 1));
  // A body falls under the zone's gravity.
  Object* ball = Box("Ball", Vec3(0, 10, 0), Vec3(1), 1);
  // One second from rest brings the velocity to about the acceleration itself, (0, -3, 1) in
  // numbers.
  Step(60);
  Vec3 v = ball->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(v.y, -3, 0.2f);
  EXPECT_NEAR(v.z, 1, 0.1f);
  zone->SetActive(false);
  EXPECT_EQ(engine::Physics::gravity(), Vec3(0, -20, 0));
  // On again, so that destroying the zone while it is active has a change to undo.
  zone->SetActive(true);
  Object::Destroy(zone);
  Step();
  EXPECT_EQ(engine::Physics::gravity(), Vec3(0, -20, 0)) << "a zone removed with its level";
}

TEST_F(LevelObjects, GameStateBridgesRaiseTheirSceneEvents) {
  Object* o = Object::Create("Bridge");
  auto* bridge = o->AddComponent<GameStartHandler>();
  int started = 0, ended = 0;
  bridge->OnGameStart.AddListener([&] { ++started; });
  bridge->OnLevelEnd.AddListener([&] { ++ended; });
  GameManager::OnGameStart.Raise();
  GameManager::OnLevelEnd.Raise(2);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
  Object::Destroy(o);
  Step();
  // The manager's event is static and outlives the bridge, so the bridge has to drop its
  // subscription when it is destroyed.
  GameManager::OnGameStart.Raise();
  EXPECT_EQ(started, 1) << "a bridge gone hears nothing";
}

TEST_F(LevelObjects, HintShowsFromItsLossCountOfTheCurrentLevel) {
  struct Case {
    int loseCount, losses;
    bool shown;
  };
  // The hint shows once the losses reach `loseCount`, so 3 of 3 is enough, and a count of 0 shows
  // it without any loss.
  const Case cases[] = {{3, 0, false}, {3, 2, false}, {3, 3, true}, {3, 7, true}, {0, 0, true}};
  GameManager::CurrentLevelID = 6;
  // Ten is over the limit of 3, so reading the wrong key would show the hint in the first case.
  engine::Preferences::SetInt("Lose5", 10);  // another level's losses count for nothing
  for (const Case& c : cases) {
    engine::Preferences::SetInt("Lose6", c.losses);
    Object* o = Inactive("Hint");
    o->AddComponent<LevelFailedHandler>()->loseCount = c.loseCount;
    o->SetActive(true);
    EXPECT_EQ(o->activeSelf(), c.shown) << c.loseCount << " / " << c.losses;
    Object::DestroyImmediate(o);
  }
}

}  // namespace
