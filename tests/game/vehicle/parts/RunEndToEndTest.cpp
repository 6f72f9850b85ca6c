// A whole launch: a level's 3 × 2 preset construction of boxes around the driver is placed by
// the grid, launched onto a flat track, drops, joins, settles, and a heavy ball knocks one box off.
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/levels/Level.h"
#include "game/vehicle/construction/SaveManager.h"
#include "game/vehicle/parts/Blueprint.h"
#include "game/vehicle/parts/MainPartType.h"

using engine::Object;
using engine::Vec2i;
using engine::Vec3;

namespace {

using RunEndToEnd = RunFixture;

float LowestRenderedPoint(const Car* car) {
  float y = 1e9f;
  for (const engine::Renderer* r : car->object().GetComponentsInChildren<engine::Renderer>())
    y = std::min(y, r->worldBounds().min().y);
  return y;
}

TEST_F(RunEndToEnd, ABoxKnockedOffCostsTheStarOfTheBoxThatHeldItsJointAndNothingElse) {
  Sounds();
  grid->object().AddComponent<SaveManager>();
  // Column-major, top row first: metal star box, wood box | driver, wood star box | metal star
  // box, wood box. Wood boxes are the weaker ones, so they hold the joints between boxes.
  auto* woodStar = static_cast<MainPartType*>(engine::Resources::Add("test/WoodStar", std::make_unique<MainPartType>()));
  ASSERT_TRUE(engine::Registry::SetValues(*woodStar, R"({"BoxPartType": "parts/boxes/WoodBox", "UseForStar": true})"));
  auto* bp = static_cast<Blueprint*>(engine::Resources::Add("test/Blueprint", std::make_unique<Blueprint>()));
  bp->Width = 3;
  bp->Height = 2;
  for (const char* entry : {"parts/preset/StarBox", "parts/preset/WoodBox", "parts/preset/Driver", "test/WoodStar",
                            "parts/preset/StarBox", "parts/preset/WoodBox"}) {
    auto* e = engine::Resources::Load<MainPartType>(entry);
    ASSERT_NE(e, nullptr) << entry;
    bp->Parts.emplace_back(e);
  }
  Object* levelObject = Object::Create("Level");
  auto* level = levelObject->AddComponent<Level>();
  level->Blueprint = bp;
  GameManager::CurrentLevelID = 2;
  GameManager::CurrentLevel = level;
  Track(-4);
  engine::LogCapture log;
  GameManager::OnLevelLoaded.Raise();

  ASSERT_EQ(Grid::Parts().size(), 6u) << log.Joined();
  auto part = [](Vec2i c) { return dynamic_cast<MainPart*>(Grid::PartAt(c)); };
  MainPart* metalLeft = part({-1, 0});
  MainPart* woodLeft = part({-1, -1});
  auto* driver = dynamic_cast<PlayerPart*>(Grid::PartAt({0, 0}));
  MainPart* woodStarBox = part({0, -1});
  MainPart* metalRight = part({1, 0});
  MainPart* woodRight = part({1, -1});
  ASSERT_TRUE(metalLeft && woodLeft && driver && woodStarBox && metalRight && woodRight);
  EXPECT_EQ(Part::PartCount(), 3);

  // Launch: the whole vehicle drops until its lowest rendered point meets the track.
  Launch();
  EXPECT_NEAR(LowestRenderedPoint(car), -4.0f, 1e-4f);
  ASSERT_NE(Car::Follow(), nullptr);
  EXPECT_EQ(Part::PartCount(), 3) << "every star box reaches the driver";
  Step(50);
  // Joined as the rules say: the driver to its three boxes, each wood box to its stronger
  // neighbours, the wood star box to the wood box at its right; the metal boxes hold none.
  EXPECT_EQ(driver->Joints().size(), 3u);
  EXPECT_EQ(woodLeft->Joints().size(), 2u);
  EXPECT_EQ(woodStarBox->Joints().size(), 1u);
  EXPECT_EQ(woodRight->Joints().size(), 1u);
  EXPECT_TRUE(metalLeft->Joints().empty());
  EXPECT_TRUE(metalRight->Joints().empty());
  ASSERT_EQ(woodStarBox->Joints()[0]->connectedBody.get(), woodRight->MainBody());
  // Settled on the track in one piece.
  for (Part* p : std::vector<Part*>{metalLeft, woodLeft, driver, woodStarBox, metalRight, woodRight}) {
    EXPECT_FALSE(p->Broken()) << p->object().name();
    EXPECT_LT(glm::length(p->MainBody()->velocity()), 0.05f) << p->object().name();
  }
  EXPECT_NEAR(woodLeft->MainBody()->position().y, -4.0f + 0.45f, 0.03f);
  EXPECT_EQ(log.Count("Damage"), 0) << log.Joined();

  // A heavy ball from the front knocks the bottom-right wood box off.
  Object* ball = Object::Create("Ball");
  ball->transform().SetPosition(woodRight->transform().position() + Vec3(0, 0, -1.5f));
  ball->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  rb->mass = 5;
  rb->useGravity = false;
  engine::Physics::SyncTransforms();
  rb->SetVelocity({0, 0, 12});
  Step(20);
  EXPECT_TRUE(woodRight->Exploded()) << log.Joined();
  // Its body went, so the joint the wood star box held to it broke with its notification: that
  // box is broken and has lost its star. The metal star box above was only cut loose by the
  // knocked-off box's own joint and keeps its star.
  EXPECT_TRUE(woodStarBox->Broken());
  EXPECT_FALSE(woodStarBox->UseStar());
  EXPECT_TRUE(metalRight->UseStar());
  EXPECT_TRUE(metalLeft->UseStar());
  EXPECT_EQ(Part::PartCount(), 2);
  EXPECT_FALSE(metalLeft->Broken());
  EXPECT_FALSE(metalRight->Broken());
  EXPECT_FALSE(driver->Broken()) << log.Joined();
  EXPECT_FALSE(woodLeft->Broken()) << log.Joined();
  int live = 0;
  for (Part* p : std::vector<Part*>{metalLeft, woodLeft, driver, woodStarBox, metalRight, woodRight}) live += LiveJoints(p);
  EXPECT_EQ(live, 5) << "the two joints of the knocked-off box are gone";
  EXPECT_EQ(PlayerPart::Instance.get(), driver);
}

}  // namespace
