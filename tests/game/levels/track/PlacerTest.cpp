/*
 * Checks the builders that put objects along a spline: evenly spaced copies, randomly scattered
 * copies and a hinged bridge. Each of them listens to the spline and rebuilds during a runner step
 * after it is marked dirty, so tests change settings, step, and then read the child objects. The
 * placers keep one container per entry and fill it with copies; the bridge names its pieces by
 * index. The fixture's spline is 20 units of straight track along x, so a copy's x is its
 * distance. Several expected counts sit exactly on a rounding tie.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Random.h"
#include "game/levels/track/Bridge.h"
#include "game/levels/track/TemplatePlacer.h"
#include "game/levels/track/TemplateRandomPlacer.h"
#include "game/levels/track/TrackKinds.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// Supplies the spline and two templates for both placers, and is the base of the bridge fixture
// below.
struct Placing : ::testing::Test {
  engine::HeadlessRunner runner;
  engine::LogCapture log;
  Spline* spline = nullptr;
  Object* tree = nullptr;
  Object* rock = nullptr;

  void SetUp() override {
    RegisterTrackKinds();
    spline = StraightSpline(2);
    Object* templates = Object::Create("Templates");
    // The templates hang under an inactive parent, so the originals take no part in the running
    // scene while their copies stand in containers elsewhere.
    templates->SetActive(false);
    tree = Object::Create("Tree", templates);
    rock = Object::Create("Rock", templates);
  }
  // `curves` curves of 10 units along +x.
  Spline* StraightSpline(int curves, const char* name = "Track") {
    auto* s = Object::Create(name)->AddComponent<Spline>();
    for (int i = 0; i <= curves; ++i) {
      float x = 10.0f * static_cast<float>(i);
      // With the handle a third of the way along, a straight curve runs at constant speed, which
      // lets tests compare distance with x directly.
      s->AddNode(std::make_shared<SplineNode>(Vec3(x, 0, 0), Vec3(x + 10.0f / 3, 0, 0)));
    }
    return s;
  }
  // Counts every child, including those already marked for destruction. After a rebuild, step far
  // enough for old copies to be gone, or they appear in the list; Names skips them instead.
  static std::vector<float> Xs(const Object& container) {
    std::vector<float> out;
    for (size_t i = 0; i < container.childCount(); ++i) out.push_back(container.child(i)->transform().position().x);
    return out;
  }
  static std::vector<std::string> Names(const Object& o) {
    std::vector<std::string> out;
    for (size_t i = 0; i < o.childCount(); ++i)
      if (!o.child(i)->isDestroying()) out.push_back(o.child(i)->name());
    return out;
  }
  // Comes without entries. Tests fill the list through the reference that Placers() returns, and
  // after a first build they follow such an edit with SetDirty.
  TemplatePlacer& Placer() {
    auto* p = Object::Create("Decor")->AddComponent<TemplatePlacer>();
    p->SetSpline(spline);
    return *p;
  }
};

// The range is in distance along the spline, minimum in x and maximum in y.
TemplatePlaceSettings Entry(Object* tpl, int count, Vec2 range) {
  TemplatePlaceSettings e;
  e.Template = tpl;
  e.Count = count;
  e.MinMaxPlacing = range;
  return e;
}

}  // namespace

// The first copy stands at the minimum and the last exactly at the maximum, so three copies over 0
// to 10 are 5 apart. A single copy has no spacing and goes to the minimum, here 4. Container names
// join the template's name and the entry's index.
TEST_F(Placing, EvenCopiesFromMinToMax) {
  TemplatePlacer& p = Placer();
  p.Placers() = {Entry(tree, 1, {4, 9}), Entry(rock, 3, {0, 10}), Entry(tree, 2, {0, spline->Length})};
  runner.Step();
  EXPECT_EQ(Names(p.object()), (std::vector<std::string>{"Tree: 0", "Rock: 1", "Tree: 2"}));
  struct Case {
    const char* container;
    std::vector<float> xs;
  } cases[] = {{"Tree: 0", {4}}, {"Rock: 1", {0, 5, 10}}, {"Tree: 2", {0, 20}}};
  for (const Case& k : cases) {
    std::vector<float> xs = Xs(*p.object().FindChild(k.container));
    ASSERT_EQ(xs.size(), k.xs.size()) << k.container;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], k.xs[i], 2e-3f) << k.container << i;
  }
}

// The container is built first and has to disappear once its entry has no template. Two frames
// leave room for the rebuild and for deferred destruction to finish.
TEST_F(Placing, EntryWithoutTemplateLosesItsContainer) {
  TemplatePlacer& p = Placer();
  p.Placers() = {Entry(tree, 2, {0, 10})};
  runner.Step();
  p.Placers()[0].Template = nullptr;
  p.SetDirty();
  runner.Step(2);
  EXPECT_EQ(p.object().childCount(), 0u);
}

TEST_F(Placing, DistanceOutsideTheSplineIsLoggedAndTheRestIsPlaced) {
  TemplatePlacer& p = Placer();
  // Two copies over 0 to 50 stand at 0 and 50. The second is past the 20-unit spline and is logged
  // by entry and copy number, without stopping the entry after it.
  p.Placers() = {Entry(tree, 2, {0, 50}), Entry(rock, 2, {0, 10})};
  runner.Step();
  EXPECT_EQ(log.Count("entry 0, copy 1: Distance must be between 0 and spline length"), 1);
  EXPECT_EQ(Xs(*p.object().FindChild("Rock: 1")).size(), 2u);
}

TEST_F(Placing, SplineChangeRebuildsAndReplacesTheCopies) {
  TemplatePlacer& p = Placer();
  p.Placers() = {Entry(tree, 2, {0, 10})};
  runner.Step();
  Object* container = p.object().FindChild("Tree: 0");
  // The move is followed by a node change because the rebuild is triggered by the spline's event.
  spline->transform().SetPosition(Vec3(0, 5, 0));
  spline->nodes()[0]->SetRoll(1);  // any node change raises CurveChanged
  runner.Step(2);
  // The container object is reused, while its contents are replaced: two children, not four.
  EXPECT_EQ(p.object().FindChild("Tree: 0"), container);
  ASSERT_EQ(container->childCount(), 2u);
  EXPECT_NEAR(container->child(0)->transform().position().y, 5, 1e-4f);
}

// With equal limits the single copy stands at distance 15, on the curve that turns, where the
// spline's frame differs from the world axes. The offset is applied in that frame and the copy
// faces along the tangent.
TEST_F(Placing, NormalPlacingFollowsTheSplineFrame) {
  spline->nodes().back()->SetPosition(Vec3(20, 0, 10));  // the second curve turns toward +z
  TemplatePlacer& p = Placer();
  TemplatePlaceSettings e = Entry(tree, 1, {15, 15});
  e.UseNormalPlacing = true;
  e.NormalOffset = Vec3(0, 2, 0);
  p.Placers() = {e};
  runner.Step();
  const Object& copy = *p.object().FindChild("Tree: 0")->child(0);
  CurveSample s = spline->GetSampleAtDistance(15);
  // The sample can be compared with a world position directly because this spline's own transform
  // was left alone.
  EXPECT_NEAR(glm::length(copy.transform().position() - (s.location + s.Rotation() * Vec3(0, 2, 0))), 0, 1e-4f);
  EXPECT_NEAR(glm::length(copy.transform().forward() - s.tangent), 0, 1e-4f);
}

TEST_F(Placing, MirroredSplineMirrorsWorldXAndTheYawOfOrientedCopies) {
  spline->nodes().back()->SetPosition(Vec3(20, 0, 10));
  // Samples stay in the spline's own space, so the mirror appears only in the placed copy: its x
  // is the sample's x negated.
  spline->transform().SetLocalScale(Vec3(-1, 1, 1));
  TemplatePlacer& p = Placer();
  TemplatePlaceSettings e = Entry(tree, 1, {15, 15});
  e.UseNormalPlacing = true;
  p.Placers() = {e};
  runner.Step();
  const Object& copy = *p.object().FindChild("Tree: 0")->child(0);
  CurveSample s = spline->GetSampleAtDistance(15);
  EXPECT_NEAR(copy.transform().position().x, -s.location.x, 1e-4f);
  Vec3 unmirrored = engine::math::ToEuler(s.Rotation());
  Vec3 got = engine::math::ToEuler(copy.transform().rotation());
  // Mirrored yaws are opposite, so they add up to 0 or to 360 depending on how the angle is
  // written; fmod brings both to 0.
  EXPECT_NEAR(std::fmod(got.y + unmirrored.y, 360.0f), 0, 1e-2f);
}

TEST_F(Placing, RandomCopyCountIsLengthTimesDensityRoundedHalfToEven) {
  // The two-curve spline is 20 units long: densities of 1/8 and 7/40 land on the ties 2.5 and 3.5.
  ASSERT_EQ(spline->Length * 0.125f, 2.5f);
  // The products must be exactly 2.5 and 3.5. Were either slightly off, the cases below would
  // round the ordinary way and say nothing about ties: 2.5 goes to 2 and 3.5 to 4, both even.
  ASSERT_EQ(spline->Length * 0.175f, 3.5f);
  struct Case {
    float density;
    size_t copies;
  } cases[] = {{0.125f, 2}, {0.175f, 4}, {0.15f, 3}, {0, 0}};
  for (const Case& k : cases) {
    auto* p = Object::Create("Scatter")->AddComponent<TemplateRandomPlacer>();
    p->SetSpline(spline);
    TemplateRandomPlaceSettings e;
    e.Templates = {tree};
    e.Density = k.density;
    e.UseFullLength = true;
    p->Placers() = {e};
    runner.Step();
    Object* c = p->object().FindChild("Random: 0");
    // The container is expected even at density 0, where it is simply empty.
    ASSERT_TRUE(c) << k.density;
    EXPECT_EQ(c->childCount(), k.copies) << k.density;
    Object::DestroyImmediate(&p->object());
  }
}

// The list alternates disabled and enabled entries, yet the containers are numbered 0 and 1, so a
// disabled entry uses up no number. That number is also the seed, so disabling an entry shifts the
// layout of those after it.
TEST_F(Placing, RandomEntriesAreNumberedWithoutDisabledOnesAndRepeatTheirLayout) {
  auto* p = Object::Create("Scatter")->AddComponent<TemplateRandomPlacer>();
  p->SetSpline(spline);
  TemplateRandomPlaceSettings off;
  off.Disable = true;
  off.Templates = {tree};
  off.Density = 1;
  TemplateRandomPlaceSettings on;
  on.Templates = {tree, rock};
  on.Density = 0.3f;  // 20 units: 6 copies
  on.UseFullLength = true;
  // The value is an amplitude: each copy's z is 2 times a factor between -1 and 1.
  on.RandomTransform.Position = Vec3(0, 0, 2);
  p->Placers() = {off, on, off, on};
  runner.Step();
  EXPECT_EQ(Names(p->object()), (std::vector<std::string>{"Random: 0", "Random: 1"}));
  Object* c = p->object().FindChild("Random: 0");
  ASSERT_EQ(c->childCount(), 6u);
  // Positions are copied out as values, since the rebuild further down replaces the objects they
  // came from.
  std::vector<Vec3> first;
  for (size_t i = 0; i < 6; ++i) first.push_back(c->child(i)->transform().position());
  // Each enabled entry seeds the generator with its number (disabled ones take none), then
  // draws per copy: the distance, the template, and the three transform factors. Along the
  // straight spline a copy stands at (distance, 0, 2 · first factor).
  for (int number : {0, 1}) {
    Object* container = p->object().FindChild(engine::Format("Random: {0}", number));
    ASSERT_EQ(container->childCount(), 6u) << number;
    // Replays the placer's generator from the same seed. It works only if the draws below match
    // the placer's in number, order and type.
    engine::Random::InitState(static_cast<uint32_t>(number));
    for (size_t i = 0; i < 6; ++i) {
      float d = engine::Random::Range(0.0f, spline->Length);
      // The integer upper bound is exclusive, so this gives 0 or 1, one index per template.
      int pick = engine::Random::Range(0, 2);
      float r1 = engine::Random::Range(-1.0f, 1.0f);
      // These two results are not used but must still be drawn; otherwise the next copy's distance
      // would be read from the wrong place in the sequence.
      engine::Random::Range(-1.0f, 1.0f);
      engine::Random::Range(-1.0f, 1.0f);
      const Object& copy = *container->child(i);
      EXPECT_EQ(copy.name(), pick == 0 ? "Tree" : "Rock") << number << " " << i;
      EXPECT_NEAR(copy.transform().position().x, d, 2e-3f) << number << " " << i;
      EXPECT_NEAR(copy.transform().position().z, 2 * r1, 1e-5f) << number << " " << i;
    }
  }
  // The same entry number seeds the same draws: the layout repeats exactly.
  engine::Random::InitState(1234);
  p->SetDirty();
  runner.Step(2);
  ASSERT_EQ(c->childCount(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(c->child(i)->transform().position(), first[i]) << i;
  // Guards the comparisons above: if the random offset had never been applied, every z would be 0
  // and the layouts would still repeat.
  bool spread = false;
  for (const Vec3& v : first) spread |= std::abs(v.z) > 1e-3f;
  EXPECT_TRUE(spread);
}

// The range is divided by the count, not by the count less one: 8 / 4 gives steps of 2 and a last
// copy at 6. The even placer above would have put its last copy on 8.
TEST_F(Placing, LinearRandomPlacingStopsShortOfMax) {
  auto* p = Object::Create("Scatter")->AddComponent<TemplateRandomPlacer>();
  p->SetSpline(spline);
  TemplateRandomPlaceSettings e;
  e.Templates = {tree};
  e.Density = 0.2f;  // 4 copies
  e.UseLinearPlacing = true;
  e.MinMaxPlacing = Vec2(0, 8);
  p->Placers() = {e};
  runner.Step();
  std::vector<float> xs = Xs(*p->object().FindChild("Random: 0"));
  ASSERT_EQ(xs.size(), 4u);
  float expected[] = {0, 2, 4, 6};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], expected[i], 2e-3f);
}

namespace {

// Adds a bridge builder to the placing fixture and keeps its spline and runner.
struct Bridging : Placing {
  Bridge& Make(Spline* s, float pieceLength) {
    auto* b = Object::Create("Bridge")->AddComponent<Bridge>();
    b->spline = s;
    // A wedge of the piece's length along z: its bounds centre is (0, 0.1, length / 2).
    auto mesh = std::make_shared<engine::Mesh>("plank");
    mesh->positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0.2f, pieceLength}, {0, 0, pieceLength}};
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    // Bounds are refreshed once the positions are in place, because the hinge test expects the
    // anchor at their centre.
    mesh->RecalculateBounds();
    b->segment = mesh;
    b->segmentWeight = 1;
    b->breakJointForce = 1000;
    return *b;
  }
};

}  // namespace

// The number of gaps is the length divided by the piece length, rounded, and there is one piece
// more than gaps. So 9 / 2 = 4.5 rounds to the even 4 and makes five pieces, and 20 / 3 rounds to
// 7 and makes eight. Pieces are then spread to reach both ends, 9 / 4 = 2.25 apart in the second
// case.
TEST_F(Bridging, PieceCountsRoundHalfToEven) {
  struct Case {
    float length, piece;
    int pieces;
  } cases[] = {{10, 2, 6}, {9, 2, 5}, {20, 3, 8}};
  for (const Case& k : cases) {
    Spline* s = Object::Create("Path")->AddComponent<Spline>();
    s->AddNode(std::make_shared<SplineNode>(Vec3(0), Vec3(k.length / 3, 0, 0)));
    // The handles again sit at a third of the length, so that piece i can be expected at x = step
    // times i.
    s->AddNode(std::make_shared<SplineNode>(Vec3(k.length, 0, 0), Vec3(k.length * 4 / 3, 0, 0)));
    Bridge& b = Make(s, k.piece);
    runner.Step();
    EXPECT_EQ(Names(b.object()).size(), static_cast<size_t>(k.pieces)) << k.length;
    float step = k.length / static_cast<float>(k.pieces - 1);
    for (int i = 0; i < k.pieces; ++i) {
      Object* piece = b.object().FindChild(engine::Format("{0}segment", i));
      ASSERT_TRUE(piece);
      EXPECT_NEAR(piece->transform().position().x, step * static_cast<float>(i), 3e-3f) << k.length << " " << i;
    }
  }
}

// Each hinge lives on the later piece of a pair and points back, so piece 0 has none. The two end
// pieces are kinematic and carry the rest, which are left to physics.
TEST_F(Bridging, PiecesAreHingedToThePreviousOneAndHeldAtBothEnds) {
  Bridge& b = Make(spline, 4);  // 20 / 4: six pieces
  runner.Step();
  auto piece = [&](int i) { return b.object().FindChild(engine::Format("{0}segment", i)); };
  EXPECT_FALSE(piece(0)->GetComponent<engine::HingeJoint>());
  for (int i = 0; i <= 5; ++i) {
    auto* body = piece(i)->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->isKinematic, i == 0 || i == 5) << i;
    EXPECT_TRUE(piece(i)->GetComponent<engine::MeshCollider>()->convex);
  }
  auto* hinge = piece(3)->GetComponent<engine::HingeJoint>();
  ASSERT_TRUE(hinge);
  EXPECT_EQ(hinge->connectedBody.get(), piece(2)->GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hinge->breakForce, 1000);
  EXPECT_TRUE(hinge->useSpring);
  EXPECT_EQ(hinge->spring.spring, 10);
  // The anchor is the centre of the piece's bounds; with a length of 4 that is z = 2.
  EXPECT_NEAR(glm::length(hinge->anchor - Vec3(0, 0.1f, 2)), 0, 1e-5f);
}

TEST_F(Bridging, FewerPiecesDestroyTheSurplusAndNoPieceFitBuildsNothing) {
  Bridge& b = Make(spline, 4);
  runner.Step();
  EXPECT_EQ(b.object().childCount(), 6u);
  // The space is added to the piece length before dividing: 20 / (4 + 6) gives two gaps and three
  // pieces, so three of the six must go.
  b.segmentSpace = 6;  // 20 / 10: three pieces
  b.SetDirty();
  runner.Step(2);
  EXPECT_EQ(Names(b.object()), (std::vector<std::string>{"0segment", "1segment", "2segment"}));
  // When the division rounds to 0 the bridge builds nothing at all, not a single leftover piece.
  b.segmentSpace = 50;  // 20 / 54 rounds to 0
  b.SetDirty();
  runner.Step(2);
  EXPECT_EQ(b.object().childCount(), 0u);
  EXPECT_TRUE(log.Contains("too short for pieces"));
  // A space of -4 cancels the piece length, which would mean dividing by zero; the builder has to
  // end with no pieces here too.
  b.segmentSpace = -4;  // pieces of no length at all
  b.SetDirty();
  runner.Step(2);
  EXPECT_EQ(b.object().childCount(), 0u);
}

// Three builders add one listener each, and destroying them must bring the count back to where it
// began, or a later spline change would reach destroyed objects.
TEST_F(Placing, DestroyedBuildersLeaveTheSpline) {
  size_t before = spline->CurveChanged.Count();
  TemplatePlacer& p = Placer();
  auto* r = Object::Create("Scatter")->AddComponent<TemplateRandomPlacer>();
  r->SetSpline(spline);
  auto* b = Object::Create("Bridge")->AddComponent<Bridge>();
  // The bridge takes its spline as a plain field, set after the component is already in place, so
  // it is switched off and on to let it subscribe.
  b->spline = spline;
  b->SetEnabled(false);
  b->SetEnabled(true);  // subscribes on enable
  EXPECT_EQ(spline->CurveChanged.Count(), before + 3);
  Object::DestroyImmediate(&p.object());
  Object::DestroyImmediate(&r->object());
  Object::DestroyImmediate(&b->object());
  EXPECT_EQ(spline->CurveChanged.Count(), before);
}
