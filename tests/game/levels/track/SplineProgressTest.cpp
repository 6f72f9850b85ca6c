// Progress along the track and the fall below it, measured as the late frame does it.
#include "game/levels/track/SplineProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "game/flow/GameManager.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/TrackKinds.h"
#include "game/vehicle/parts/PartKinds.h"
#include "game/vehicle/parts/PlayerPart.h"

using engine::Object;
using engine::Vec3;

namespace {

// The second argument is the node's direction as a point in space, not an offset: a node at z =
// 100 that leaves along +z takes a direction of z = 133.3.
std::shared_ptr<SplineNode> Node(Vec3 p, Vec3 d) { return std::make_shared<SplineNode>(p, d); }

class SplineProgressTest : public ::testing::Test {
 protected:
  SplineProgressTest() {
    // The progress, the events and GameStarted are static, so a value left by an earlier test in
    // the same process would leak into this one.
    Reset();
    RegisterTrackKinds();
    RegisterPartKinds();
    runner = std::make_unique<engine::HeadlessRunner>();
  }
  ~SplineProgressTest() override {
    // Without this call the runner would go down as a member, after the body of the destructor,
    // and so after the statics had been reset.
    runner.reset();
    Reset();
  }
  static void Reset() {
    SplineProgress::ResetStatics();
    GameManager::GameStarted = false;
  }

  /// A track object at `at` whose spline runs straight along +z for `length` units.
  SplineProgress* StraightTrack(Vec3 at, float length, bool inverse = false) {
    Object* o = Track();
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<Spline>();
    // The curve mirrors the end node's direction through its position, so for length 100 the
    // control points lie at 0, 33.3, 66.7 and 100. Even spacing makes z proportional to curve
    // time, and z = 50 is exactly half way.
    s->AddNode(Node(Vec3(0), Vec3(0, 0, length / 3)));
    s->AddNode(Node(Vec3(0, 0, length), Vec3(0, 0, length + length / 3)));
    spline = s;
    return AddProgress(o, inverse);
  }
  /// A quarter turn of radius about 10 from +z to +x.
  SplineProgress* CurvedTrack() {
    Object* o = Track();
    auto* s = o->AddComponent<Spline>();
    // A handle of 5.5 is close to 0.5523 times the radius, the usual value for drawing a quarter
    // circle of radius 10 with one cubic.
    s->AddNode(Node(Vec3(0), Vec3(0, 0, 5.5f)));
    s->AddNode(Node(Vec3(10, 0, 10), Vec3(15.5f, 0, 10)));
    spline = s;
    return AddProgress(o, false);
  }
  /// Switched off until its spline and progress are in place, as a loaded scene has them.
  static Object* Track() {
    Object* o = Object::Create("Track");
    o->SetActive(false);
    return o;
  }
  SplineProgress* AddProgress(Object* o, bool inverse) {
    auto* p = o->AddComponent<SplineProgress>();
    // Set while the object is still off, so that the switch to active already sees the right
    // direction.
    p->inverse = inverse;
    o->SetActive(true);
    // Both listeners hold a pointer to this fixture and must not outlive it. They are added once
    // per track, so a test that builds a second track destroys the first one before.
    SplineProgress::OnProgressChanged.Add([this](float v) {
      ++reports;
      last = v;
    });
    SplineProgress::OnPlayerOverLevel.Add([this] { ++falls; });
    return p;
  }

  std::unique_ptr<engine::HeadlessRunner> runner;
  Spline* spline = nullptr;
  int reports = 0, falls = 0;
  // Lies outside 0 to 1, so it can't be taken for a reported value.
  float last = -1;
};

TEST_F(SplineProgressTest, StraightTrackMeasuresAlongItAndFreezesOrFallsOnlyBelowIt) {
  const Vec3 at(5, 2, -3);
  SplineProgress* track = StraightTrack(at, 100);
  struct Case {
    const char* what;
    Vec3 offset;  // from the track point at z = 50
    bool reported, fell;
    float progress;
  };
  // The two rows 20 units off differ in angle alone: (18, -8.7) points about 64 degrees away from
  // straight down, (8.7, -18) about 26 degrees. Distance by itself is therefore no fall, and
  // neither is the last row, 30 units away at 90 degrees.
  const Case cases[] = {
      {"on the road", {0, 0, 0}, true, false, 0.5f},
      {"5 above keeps measuring", {0, 5, 0}, true, false, 0.5f},
      {"3 below is still measured", {0, -3, 0}, true, false, 0.5f},
      {"5 below holds still", {0, -5, 0}, false, false, 0.5f},
      {"exactly 10 below is not yet a fall", {0, -10, 0}, false, false, 0.5f},
      {"just over 10 below falls", {0, -10.01f, 0}, false, true, 0.5f},
      {"20 off, more than 60 degrees from down, keeps measuring", {18, -8.7f, 0}, true, false, 0.5f},
      {"20 off, less than 60 degrees from down, falls", {8.7f, -18, 0}, false, true, 0.5f},
      {"far beside the road keeps measuring", {30, 0, 0}, true, false, 0.5f},
  };
  for (const Case& c : cases) {
    // The seed equals the true value at z = 50 of 100. Measured rows compute it anew and the other
    // rows must leave it alone, so the two counters tell them apart.
    SplineProgress::Progress = 0.5f;
    reports = falls = 0;
    track->CheckProgressFromPos(at + Vec3(0, 0, 50) + c.offset);
    EXPECT_EQ(reports > 0, c.reported) << c.what;
    EXPECT_EQ(falls, c.fell ? 1 : 0) << c.what;
    EXPECT_NEAR(SplineProgress::Progress, c.progress, 1e-4f) << c.what;
  }
}

TEST_F(SplineProgressTest, ProgressRunsZeroToOneAndBackwardsOnAnInverseTrack) {
  struct Case {
    bool inverse;
    float z;
    float progress;
  };
  // Points before the start or past the end project onto that end, so z = -20 gives 0 and z = 130
  // gives 1. An inverse track gives one minus the share: z = 25 becomes 1 - 0.25 = 0.75.
  const Case cases[] = {
      {false, 0, 0},    {false, 25, 0.25f}, {false, 100, 1}, {false, -20, 0}, {false, 130, 1},
      {true, 0, 1},     {true, 25, 0.75f},  {true, 100, 0},  {true, -20, 1},  {true, 130, 0},
  };
  for (const Case& c : cases) {
    // The old track must be gone at once, since its statics and listeners would otherwise overlap
    // with those of the next. The first round finds none.
    Object* old = Object::Find("Track");
    if (old) Object::DestroyImmediate(old);
    SplineProgress* track = StraightTrack(Vec3(0), 100, c.inverse);
    EXPECT_EQ(SplineProgress::Inverse, c.inverse);
    track->CheckProgressFromPos(Vec3(0, 0.5f, c.z));
    EXPECT_NEAR(SplineProgress::Progress, c.progress, 1e-4f) << c.inverse << " z " << c.z;
    // A tolerance of zero: listeners receive the very value that is stored, not one computed
    // separately.
    EXPECT_NEAR(last, SplineProgress::Progress, 0) << c.inverse << " z " << c.z;
  }
}

TEST_F(SplineProgressTest, CurvedTrackGivesTheDistanceAlongTheCurveOverItsLength) {
  SplineProgress* track = CurvedTrack();
  for (float d : {0.0f, 3.0f, spline->Length / 2, spline->Length - 1}) {
    CurveSample s = spline->GetSampleAtDistance(d);
    // Slightly outward of the bend, and above the road.
    Vec3 outward = glm::normalize(glm::cross(Vec3(0, 1, 0), s.tangent));
    track->CheckProgressFromPos(s.location + outward * 0.5f + Vec3(0, 1, 0));
    // The tolerance is a share of the whole length. With a length near 15.7 it allows about 0.16
    // units along the curve.
    EXPECT_NEAR(SplineProgress::Progress, d / spline->Length, 0.01f) << d;
  }
}

TEST_F(SplineProgressTest, ProgressToPosClampsItsArgumentAndFollowsInverse) {
  const Vec3 at(1, 2, 3);
  StraightTrack(at, 40);
  struct Case {
    float progress;
    float z;
  };
  // Half of 40 units is z = 20. The value just above 1 stands for rounding in a caller's sum, and
  // NaN, which passes through ordinary comparisons as false, has to end at the start of the track.
  const Case cases[] = {
      {0, 0}, {0.5f, 20}, {1, 40}, {-0.5f, 0}, {1.5f, 40}, {1.0000001f, 40}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    Vec3 dir;
    Vec3 p = SplineProgress::ProgressToPos(c.progress, dir);
    EXPECT_NEAR(glm::length(p - (at + Vec3(0, 0, c.z))), 0, 1e-3f) << c.progress;
    // The direction handed back for this level track is straight down, not along the road.
    EXPECT_NEAR(glm::length(dir - Vec3(0, -1, 0)), 0, 1e-4f) << c.progress;
  }
  Object::DestroyImmediate(Object::Find("Track"));
  StraightTrack(at, 40, true);
  Vec3 dir;
  EXPECT_NEAR(glm::length(SplineProgress::ProgressToPos(1, dir) - at), 0, 1e-3f);
  EXPECT_NEAR(glm::length(SplineProgress::ProgressToPos(0, dir) - (at + Vec3(0, 0, 40))), 0, 1e-3f);
}

TEST_F(SplineProgressTest, ATrackOfLengthZeroGivesProgressZeroAndNoNaN) {
  Object* o = Track();
  auto* s = o->AddComponent<Spline>();
  s->AddNode(Node(Vec3(0), Vec3(0)));
  s->AddNode(Node(Vec3(0), Vec3(0)));
  // The rest of the test means something only if the length is exactly zero, because the share
  // would then be 0 / 0, which is NaN.
  ASSERT_EQ(s->Length, 0.0f);
  SplineProgress* track = AddProgress(o, false);
  // A seed other than 0 shows that the measurement really wrote the 0.
  SplineProgress::Progress = 0.7f;
  track->CheckProgressFromPos(Vec3(0, 1, 0));
  EXPECT_EQ(SplineProgress::Progress, 0.0f);
  EXPECT_EQ(reports, 1);
  Vec3 dir;
  Vec3 p = SplineProgress::ProgressToPos(0.5f, dir);
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

TEST_F(SplineProgressTest, LateFrameMeasuresTheDriverOnlyDuringARunAndKeepsTheValueAfterAFall) {
  StraightTrack(Vec3(0), 100);
  Object* driverObject = Object::Create("Driver");
  driverObject->AddComponent<PlayerPart>();
  // The late frame gets no driver passed in, so the part just added has to be the current
  // instance.
  ASSERT_EQ(PlayerPart::Instance.get(), driverObject->GetComponent<PlayerPart>());
  driverObject->transform().SetPosition(Vec3(0, 1, 30));
  runner->Step();
  EXPECT_EQ(reports, 0) << "no measurement on the build screen";

  GameManager::GameStarted = true;
  runner->Step();
  EXPECT_EQ(reports, 1);
  EXPECT_NEAR(SplineProgress::Progress, 0.3f, 1e-4f);

  // 20 units straight below the road at z = 60 counts as a fall. A measurement there would have
  // given 0.6, so the 0.3 below proves that none was taken.
  driverObject->transform().SetPosition(Vec3(0, -20, 60));
  runner->Step();
  EXPECT_EQ(falls, 1);
  EXPECT_NEAR(SplineProgress::Progress, 0.3f, 1e-4f) << "the last value before the driver left the road";

  Object::DestroyImmediate(driverObject);
  // The run is still on, so what stops the measuring here is the missing driver and not
  // GameStarted.
  runner->Step(2);
  EXPECT_EQ(reports, 1) << "no driver, no measurement";
}

TEST_F(SplineProgressTest, TeardownDropsEveryListenerAndTheStaticsKeepTheLastTrackAndValue) {
  StraightTrack(Vec3(0), 100);
  ASSERT_EQ(SplineProgress::Spline(), spline);
  // Destroy takes effect during the next step, so the counts are read after it.
  Object::Destroy(Object::Find("Track"));
  runner->Step();
  EXPECT_EQ(SplineProgress::OnProgressChanged.Count(), 0u);
  EXPECT_EQ(SplineProgress::OnPlayerOverLevel.Count(), 0u);
  EXPECT_EQ(SplineProgress::Spline(), nullptr);
  Vec3 dir;
  EXPECT_EQ(SplineProgress::ProgressToPos(0.5f, dir), Vec3(0)) << "no track: the origin";
}

}  // namespace
