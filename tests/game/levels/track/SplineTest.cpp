/*
 * Checks the spline geometry from the bottom up: single cubic curves with their sample tables,
 * then the samples themselves, then whole splines made of joined curves. Nodes are shared between
 * neighbouring curves and tell them about changes, so many checks count listeners to show that
 * curves attach and let go correctly. Most shapes are straight lines along +x with evenly spaced
 * control points, where the expected x can be worked out by hand from a time or a distance. The
 * spline tests then cover queries across curve borders, rejected calls, edits of the node list,
 * loops, and loading through the registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/SplineErrors.h"
#include "game/levels/track/TrackKinds.h"

using engine::Vec2;
using engine::Vec3;
using NodePtr = std::shared_ptr<SplineNode>;

namespace {

NodePtr Node(Vec3 p, Vec3 d) { return std::make_shared<SplineNode>(p, d); }

// A straight curve along +x whose control points are evenly spaced, so x = 10 t exactly in reals.
NodePtr StraightStart(float x0, float len) { return Node(Vec3(x0, 0, 0), Vec3(x0 + len / 3, 0, 0)); }
// The direction lies beyond the node, and the curve mirrors it to get its incoming control point.
// For x1 = 10 and len = 10 the direction is 13.33 and the control point 2 * 10 - 13.33 = 6.67.
NodePtr StraightEnd(float x1, float len) { return Node(Vec3(x1, 0, 0), Vec3(x1 + len / 3, 0, 0)); }

// Nodes every 10 units along +x, each leaving along +x.
void AddStraightNodes(Spline& s, int count) {
  // The same node can end one curve and start the next, because its direction serves the outgoing
  // side and its mirror image the incoming one. A count of 3 gives nodes at 0, 10 and 20, two
  // curves and a length of about 20.
  for (int i = 0; i < count; ++i) s.AddNode(StraightEnd(10.0f * static_cast<float>(i), 10));
}

}  // namespace

TEST(CubicBezierCurve, StraightCurveTableHas31SamplesAndItsLength) {
  CubicBezierCurve c(StraightStart(0, 10), StraightEnd(10, 10));
  // 30 equal steps of time plus the starting point, so neighbouring samples are 1/30 apart in
  // time.
  ASSERT_EQ(c.samples().size(), 31u);
  EXPECT_EQ(c.samples().front().timeInCurve, 0.0f);
  EXPECT_EQ(c.samples().front().distanceInCurve, 0.0f);
  EXPECT_EQ(c.samples().back().timeInCurve, 1.0f);
  // Exact equality matters: a query for the distance Length has to land on the last sample and not
  // beyond the table.
  EXPECT_EQ(c.samples().back().distanceInCurve, c.Length);
  EXPECT_NEAR(c.Length, 10.0f, 1e-4f);
  for (size_t i = 1; i < c.samples().size(); ++i)
    EXPECT_GT(c.samples()[i].timeInCurve, c.samples()[i - 1].timeInCurve) << i;
  EXPECT_NEAR(glm::length(c.samples()[7].tangent - Vec3(1, 0, 0)), 0, 1e-6f);
}

TEST(CubicBezierCurve, CurvedLengthFollowsItsSamples) {
  // A quarter turn; the 30-segment polyline is slightly shorter than the true arc.
  CubicBezierCurve c(Node(Vec3(0, 0, 0), Vec3(5.5f, 0, 0)), Node(Vec3(10, 0, 10), Vec3(10, 0, 15.5f)));
  // Summed in double, since 3000 small float steps would add up a rounding error that could blur
  // the comparison.
  double exact = 0;
  Vec3 prev = c.GetLocation(0);
  for (int i = 1; i <= 3000; ++i) {
    Vec3 p = c.GetLocation(static_cast<float>(i) / 3000.0f);
    exact += glm::length(p - prev);
    prev = p;
  }
  // Chords cut corners, so the coarse sum is strictly smaller. For a quarter circle in 30 parts
  // each chord spans 0.052 radians and loses about 0.052 * 0.052 / 24, roughly 0.01 percent, well
  // inside the 0.1 percent allowed next.
  EXPECT_LT(c.Length, exact);
  EXPECT_NEAR(c.Length, exact, exact * 1e-3);
}

TEST(CubicBezierCurve, DegenerateCurveHasZeroTangentsAndSamplesAtStart) {
  // All four control points coincide, so there is no direction to normalise. The tangent has to
  // come out as zero instead of NaN.
  CubicBezierCurve c(Node(Vec3(1, 2, 3), Vec3(1, 2, 3)), Node(Vec3(1, 2, 3), Vec3(1, 2, 3)));
  EXPECT_LT(c.Length, 1e-4f);  // the Bernstein weights sum to 1 only up to rounding
  EXPECT_EQ(c.samples()[3].tangent, Vec3(0));
  // The distance 0 must be answered even though the table spans next to no length, where
  // interpolating by distance could divide by zero.
  CurveSample s = c.GetSampleAtDistance(0);
  EXPECT_NEAR(glm::length(s.location - Vec3(1, 2, 3)), 0, 1e-5f);
  EXPECT_EQ(s.timeInCurve, 0.0f);
}

TEST(CubicBezierCurve, SamplesByTimeAndDistance) {
  CubicBezierCurve c(StraightStart(0, 10), StraightEnd(10, 10));
  struct Case {
    const char* what;
    std::function<CurveSample()> get;
    float x;
  };
  // The queries run later, inside the loop, and refer to the curve by reference. Time 0.01 falls
  // inside the first step of 0.033 and distance 3.3 between samples 9 and 10, so both need
  // interpolation.
  std::vector<Case> cases = {
      {"time 0", [&] { return c.GetSample(0); }, 0},
      {"time 1", [&] { return c.GetSample(1); }, 10},
      {"time between samples", [&] { return c.GetSample(0.01f); }, 0.1f},
      {"time half", [&] { return c.GetSample(0.5f); }, 5},
      {"distance 0", [&] { return c.GetSampleAtDistance(0); }, 0},
      {"distance between samples", [&] { return c.GetSampleAtDistance(3.3f); }, 3.3f},
      {"distance length", [&] { return c.GetSampleAtDistance(c.Length); }, 10},
  };
  for (const Case& k : cases) {
    CurveSample s = k.get();
    EXPECT_NEAR(s.location.x, k.x, 2e-4f) << k.what;
    EXPECT_NEAR(s.location.y, 0, 1e-6f) << k.what;
    // An interpolated sample has to name its curve just as a stored one does.
    EXPECT_EQ(s.curve, &c) << k.what;
  }
  EXPECT_NEAR(c.GetSample(0.01f).timeInCurve, 0.01f, 1e-6f);
  EXPECT_NEAR(c.GetSampleAtDistance(3.3f).distanceInCurve, 3.3f, 1e-5f);
}

TEST(CubicBezierCurve, InterpolatesUpScaleAndRollBetweenNodes) {
  auto a = StraightStart(0, 10), b = StraightEnd(10, 10);
  // Set before the curve is built. The other node keeps its defaults: up +y, scale 1 and roll 0.
  b->SetUp(Vec3(0, 0, 1));
  b->SetScale(Vec2(3, 5));
  b->SetRoll(90);
  CubicBezierCurve c(a, b);
  // Half way between the nodes: roll (0 + 90) / 2 = 45, scale (1 + 3) / 2 = 2 by (1 + 5) / 2 = 3,
  // and up (0, 0.5, 0.5), whose length is about 0.71.
  CurveSample s = c.GetSample(0.5f);
  EXPECT_NEAR(s.roll, 45, 1e-3f);
  EXPECT_NEAR(s.scale.x, 2, 1e-4f);
  EXPECT_NEAR(s.scale.y, 3, 1e-4f);
  EXPECT_NEAR(s.up.y, 0.5f, 1e-4f);  // not normalised
  EXPECT_NEAR(s.up.z, 0.5f, 1e-4f);
}

TEST(CubicBezierCurve, ProjectionIsTheNearestPointOfTheSegment) {
  // Samples lie 0.333 apart here, so the nearest one to 3.31 is at 3.333. An error of 0.023 would
  // fail the tolerance, which shows that the projection works on the segment between samples and
  // doesn't snap to them.
  CubicBezierCurve c(StraightStart(0, 10), StraightEnd(10, 10));
  struct Case {
    Vec3 point;
    float x;
  } cases[] = {
      {{3.31f, 1, 0}, 3.31f},  // between samples, off the curve
      {{0.1f, 0, 2}, 0.1f},    // inside the first segment
      {{9.9f, -3, 0}, 9.9f},   // inside the last segment
      {{-1, 0, 0}, 0},         // behind the start stays at the start
      {{12, 1, 0}, 10},        // beyond the end stays at the end
  };
  for (const Case& k : cases) {
    CurveSample s = c.GetProjectionSample(k.point);
    EXPECT_NEAR(s.location.x, k.x, 1e-4f) << k.point.x;
    EXPECT_NEAR(s.distanceInCurve, k.x, 1e-4f) << k.point.x;
  }
}

TEST(CubicBezierCurve, ResamplesOnNodeChangeOnlyForDifferentValues) {
  auto a = StraightStart(0, 10), b = StraightEnd(10, 10);
  CubicBezierCurve c(a, b);
  int changes = 0;
  c.Changed.Add([&] { ++changes; });
  // Writing back the value a node already holds must raise nothing, as each change makes the curve
  // compute its samples again.
  b->SetPosition(b->Position());
  b->SetScale(Vec2(1, 1));
  b->SetRoll(0);
  b->SetUp(Vec3(0, 1, 0));
  b->SetDirection(b->Direction());
  EXPECT_EQ(changes, 0);
  b->SetPosition(Vec3(20, 0, 0));
  EXPECT_EQ(changes, 1);
  EXPECT_NEAR(c.samples().back().location.x, 20, 1e-5f);
}

TEST(CubicBezierCurve, ConnectEndFollowsTheNewNodeOnly) {
  auto a = StraightStart(0, 10), b = StraightEnd(10, 10), other = StraightEnd(30, 10);
  CubicBezierCurve c(a, b);
  // The curve has to drop its listener on the old end and add exactly one on the new end. A
  // leftover would make it resample whenever a node it no longer uses is moved.
  c.ConnectEnd(other);
  EXPECT_EQ(b->Changed.Count(), 0u);
  EXPECT_EQ(other->Changed.Count(), 1u);
  // The control points are now 0, 3.33, 26.67 and 30. They are no longer evenly spaced, but they
  // still rise along one line, so the length is simply 30.
  EXPECT_NEAR(c.Length, 30, 1e-3f);
}

TEST(CubicBezierCurve, DroppedCurveLeavesItsNodes) {
  auto a = StraightStart(0, 10), b = StraightEnd(10, 10);
  { CubicBezierCurve c(a, b); }
  // The nodes outlive the curve here. A listener left behind would be called by the move below and
  // reach a curve that no longer exists.
  EXPECT_EQ(a->Changed.Count(), 0u);
  EXPECT_EQ(b->Changed.Count(), 0u);
  b->SetPosition(Vec3(3, 0, 0));  // nobody listens any more
}

TEST(CurveSample, RotationFollowsTangentAndRolledUp) {
  // The three numbers after the scale are roll, distance in the curve and time in the curve. The
  // rotation takes +z to the tangent and +y to the up vector.
  CurveSample s(Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec2(1), 0, 0, 0, nullptr);
  engine::Quat q = s.Rotation();
  EXPECT_NEAR(glm::length(q * Vec3(0, 0, 1) - Vec3(1, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(q * Vec3(0, 1, 0) - Vec3(0, 1, 0)), 0, 1e-5f);
  CurveSample r(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0), Vec2(1), 90, 0, 0, nullptr);
  // Rolling 90 degrees about the forward axis turns the up vector to -x.
  EXPECT_NEAR(glm::length(r.Rotation() * Vec3(0, 1, 0) - Vec3(-1, 0, 0)), 0, 1e-5f);
}

// The rotation is computed on the first read and then kept, so a tangent changed after that read
// has no effect on it. Set the fields of a sample before asking for its rotation.
TEST(CurveSample, RotationCacheBelongsToTheCopyThatReadIt) {
  CurveSample s(Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec2(1), 0, 0, 0, nullptr);
  CurveSample copy = s;
  engine::Quat first = copy.Rotation();
  s.tangent = Vec3(-1, 0, 0);
  copy.tangent = Vec3(-1, 0, 0);
  // The original was never read, so it computes from its new tangent; the copy keeps its cache.
  EXPECT_NEAR(glm::length(s.Rotation() * Vec3(0, 0, 1) - Vec3(-1, 0, 0)), 0, 1e-5f);
  // Compared exactly, because a kept value is returned bit for bit.
  EXPECT_EQ(copy.Rotation(), first);
}

TEST(CurveSample, BentVertexLandsInTheSampleFrame) {
  // Travelling along +x at (5, 0, 0) with cross-section scale (2, 3).
  CurveSample s(Vec3(5, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec2(2, 3), 0, 0, 0, nullptr);
  struct Case {
    Vec3 in;
    Vec3 out;
  } cases[] = {
      {{7, 0, 0}, {5, 0, 0}},    // x only chose the sample
      {{0, 1, 0}, {5, 3, 0}},    // y follows up, times scale.y
      {{0, 0, 1}, {5, 0, 2}},    // z is the side, times scale.x
  };
  for (const Case& k : cases) {
    // The normal points up and the texture coordinates are arbitrary, so the checks below can tell
    // that bending carries both over.
    MeshVertex in(k.in, Vec3(0, 1, 0), Vec2(0.25f, 0.5f));
    MeshVertex v = s.GetBent(in);
    EXPECT_NEAR(glm::length(v.position - k.out), 0, 1e-5f) << k.in.x << k.in.y << k.in.z;
    // The normal turns with the frame but isn't stretched by the scale. Multiplied by scale.y it
    // would have length 3.
    EXPECT_NEAR(glm::length(v.normal - Vec3(0, 1, 0)), 0, 1e-5f);
    EXPECT_EQ(v.uv, Vec2(0.25f, 0.5f));
    EXPECT_EQ(in.position, k.in);  // the input is untouched
  }
}

TEST(CurveSample, EqualityUsesToleranceForVectorsAndExactScalars) {
  CurveSample a(Vec3(1, 2, 3), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec2(1), 0, 5, 0.5f, nullptr);
  CurveSample b = a;
  // A shift of 1e-6 is several float steps at 1, so the values really differ and the tolerance has
  // to absorb it.
  b.location.x += 1e-6f;
  // Any address other than null will do, since it is never followed. It shows that two samples can
  // be equal although they name different curves.
  b.curve = reinterpret_cast<const CubicBezierCurve*>(&a);
  EXPECT_TRUE(a == b);
  // The next float above 5, the smallest difference there can be, already makes the scalars
  // unequal.
  b.distanceInCurve = std::nextafter(5.0f, 6.0f);
  EXPECT_FALSE(a == b);
  b = a;
  // With the shift above accepted and this one refused, the vector tolerance lies somewhere
  // between 1e-6 and 1e-4.
  b.up.y += 1e-4f;
  EXPECT_TRUE(a != b);
}

TEST(Spline, DistanceQueriesAtCurveEnds) {
  Spline s;
  AddStraightNodes(s, 3);
  const auto& c0 = *s.GetCurves()[0];
  const auto& c1 = *s.GetCurves()[1];
  // The full length is a valid distance and belongs to the last curve, though no curve starts
  // there.
  CurveSample end = s.GetSampleAtDistance(s.Length);
  EXPECT_EQ(end.curve, &c1);
  EXPECT_NEAR(end.location.x, 20, 1e-4f);
  // Up to 0.0001 past the first curve's end stays on the first curve, at its end.
  CurveSample near = s.GetSampleAtDistance(c0.Length + 0.00005f);
  EXPECT_EQ(near.curve, &c0);
  EXPECT_NEAR(near.location.x, 10, 1e-4f);
  // One unit past the border leaves 1 for the second curve, which starts at x = 10, hence 11.
  CurveSample past = s.GetSampleAtDistance(c0.Length + 1);
  EXPECT_EQ(past.curve, &c1);
  EXPECT_NEAR(past.location.x, 11, 1e-3f);
}

TEST(Spline, TimeQueriesAtTheLastNodeUseTheLastCurve) {
  Spline s;
  AddStraightNodes(s, 3);
  // The whole part of the time picks the curve by its starting node. Node 2 starts none, so time 2
  // falls back to curve 1, while time 1 already belongs to curve 1 and not to the end of curve 0.
  EXPECT_EQ(s.GetNodeIndexForTime(2), 1);
  EXPECT_EQ(s.GetNodeIndexForTime(1), 1);
  EXPECT_EQ(s.GetNodeIndexForTime(0.99f), 0);
  CurveSample last = s.GetSample(2);
  EXPECT_EQ(last.curve, s.GetCurves()[1].get());
  // The time inside the curve is what remains after its index: 2 - 1 = 1, the very end.
  EXPECT_EQ(last.timeInCurve, 1.0f);
  EXPECT_EQ(&s.GetCurve(0.5f), s.GetCurves()[0].get());
  EXPECT_NEAR(s.GetSample(1.5f).location.x, 15, 1e-3f);
}

TEST(Spline, EveryDistanceUpToTheLengthSucceedsOnLongSplines) {
  // Subtracting curve lengths one by one drifts from their float sum by more than the 0.0001
  // a curve end tolerates; the last curve must take the rest.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> len(5, 80), turn(-1, 1);
  for (int trial = 0; trial < 40; ++trial) {
    Spline s;
    // From 5 to 44 curves, so that the rounding has more and more subtractions to build up in.
    int curves = 5 + trial;
    Vec3 p(0);
    // One more round than there are curves, since n curves need n + 1 nodes.
    for (int i = 0; i <= curves; ++i) {
      // The x part is 1 before normalising, so the path keeps moving forward however the random
      // turns fall.
      Vec3 dir = glm::normalize(Vec3(1, 0.2f * turn(rng), turn(rng)));
      s.AddNode(Node(p, p + dir * 3.0f));
      p += dir * len(rng);
    }
    CurveSample end = s.GetSampleAtDistance(s.Length);
    EXPECT_EQ(end.curve, s.GetCurves().back().get()) << trial;
    EXPECT_NEAR(glm::length(end.location - s.nodes().back()->Position()), 0, 1e-3f) << trial;
  }
}

TEST(Spline, ProjectionTieGoesToTheEarlierCurve) {
  Spline s;
  AddStraightNodes(s, 3);
  // Filled in by the call with the distance along the whole spline, not along the curve that was
  // hit.
  float d = -1;
  // Straight above the shared node: both curves project exactly onto it.
  CurveSample p = s.GetProjectionSample(Vec3(10, 5, 0), d);
  // An equal distance must not replace the earlier hit, or the answer at a shared node would jump
  // to the start of the next curve.
  EXPECT_EQ(p.curve, s.GetCurves()[0].get());
  EXPECT_EQ(p.location, Vec3(10, 0, 0));
  EXPECT_NEAR(d, s.GetCurves()[0]->Length, 1e-5f);
  // The point lies over the second curve: 10 for the first curve plus 3.3 into the second.
  EXPECT_NEAR(s.GetDistanceFromProjectionSample(Vec3(13.3f, -2, 1)), 13.3f, 1e-3f);
}

TEST(Spline, RejectedCallsThrowTheirKindAndChangeNothing) {
  Spline s;
  AddStraightNodes(s, 3);
  // Kept apart from the three-node spline, because refusing to remove a node needs one that is
  // already at the minimum of two.
  Spline two;
  AddStraightNodes(two, 2);
  auto outsider = StraightEnd(50, 10);
  // The expected texts are built from the measured lengths, as a sum of float distances need not
  // print as a round 20.
  std::string len = engine::Format("{0}", s.Length);
  std::string curveLen = engine::Format("{0}", s.GetCurves()[0]->Length);
  enum Kind { Invalid, General, Missing };
  struct Case {
    const char* what;
    std::function<void()> call;
    Kind kind;
    std::string message;
  };
  // An empty message means that only the kind of error is checked. NaN has a row of its own
  // because it is neither below 0 nor above the length, so a plain range test would let it
  // through. Index 3 is refused as well: InsertNode works between existing nodes, and adding at
  // the end is left to AddNode.
  std::vector<Case> cases = {
      {"time below 0", [&] { s.GetSample(-0.5f); }, Invalid,
       "Time must be between 0 and last node index (2). Given time was -0.5."},
      {"time past the last node", [&] { s.GetSample(2.5f); }, Invalid,
       "Time must be between 0 and last node index (2). Given time was 2.5."},
      {"curve time", [&] { s.GetCurves()[0]->GetSample(1.5f); }, Invalid, "Time must be between 0 and 1 (was 1.5)."},
      {"distance past the length", [&] { s.GetSampleAtDistance(s.Length + 1); }, Invalid,
       "Distance must be between 0 and spline length (" + len + "). Given distance was " +
           engine::Format("{0}", s.Length + 1) + "."},
      {"negative distance", [&] { s.GetSampleAtDistance(-2); }, Invalid,
       "Distance must be between 0 and spline length (" + len + "). Given distance was -2."},
      {"NaN distance", [&] { s.GetSampleAtDistance(std::nanf("")); }, Invalid, ""},
      {"curve distance", [&] { s.GetCurves()[0]->GetSampleAtDistance(-1); }, Invalid,
       "Distance must be positive and less than curve length. Length = " + curveLen + ", given distance was -1"},
      {"insert at 0", [&] { s.InsertNode(0, StraightEnd(5, 10)); }, General, "Can't insert a node at index 0"},
      {"insert past the end", [&] { s.InsertNode(3, StraightEnd(5, 10)); }, General, ""},
      {"insert below 0", [&] { s.InsertNode(-1, StraightEnd(5, 10)); }, General, ""},
      {"remove an outsider", [&] { s.RemoveNode(outsider); }, General, ""},
      {"insert none", [&] { s.InsertNode(1, nullptr); }, Missing, "Missing argument: node"},
      {"add none", [&] { s.AddNode(nullptr); }, Missing, "Missing argument: node"},
      {"remove from two nodes", [&] { two.RemoveNode(two.nodes()[0]); }, General,
       "Can't remove the node because a spline needs at least 2 nodes."},
  };
  for (const Case& k : cases) {
    // Taken again before each call. A rejected call has to leave the spline as it was, which also
    // lets all rows share one spline.
    float before = s.Length;
    size_t nodes = s.nodes().size(), curves = s.GetCurves().size();
    std::string what;
    // The first handler that fits wins, so the narrower kind stands first. std::invalid_argument
    // is a logic_error and can't end up in the runtime_error handler.
    try {
      k.call();
      ADD_FAILURE() << k.what << ": no error";
      continue;
    } catch (const ArgumentMissingError& e) {
      EXPECT_EQ(k.kind, Missing) << k.what;
      what = e.what();
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(k.kind, Invalid) << k.what;
      what = e.what();
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(k.kind, General) << k.what;
      what = e.what();
    }
    if (!k.message.empty()) {
      EXPECT_EQ(what, k.message) << k.what;
    }
    EXPECT_EQ(s.Length, before) << k.what;
    EXPECT_EQ(s.nodes().size(), nodes) << k.what;
    EXPECT_EQ(s.GetCurves().size(), curves) << k.what;
  }
  EXPECT_EQ(two.nodes().size(), 2u);
  EXPECT_EQ(two.GetCurves().size(), 1u);
}

TEST(Spline, EditingKeepsCurvesJoinedAndRaisesListEvents) {
  Spline s;
  AddStraightNodes(s, 3);
  std::vector<ListChangeType> types;
  std::vector<int> indexes;
  int curveChanged = 0;
  s.NodeListChanged.Add([&](Spline* sender, const ListChangedEventArgs<NodePtr>& a) {
    EXPECT_EQ(sender, &s);
    types.push_back(a.type);
    // A removal carries its position in removeIndex, the other kinds in insertIndex.
    indexes.push_back(a.type == ListChangeType::Remove ? a.removeIndex : a.insertIndex);
  });
  s.CurveChanged.Add([&] { ++curveChanged; });
  auto mid = Node(Vec3(15, 0, 5), Vec3(16, 0, 5));
  // Splits the curve between nodes 1 and 2: curve 1 now ends at the new node, and a new curve 2
  // runs from there to the old last node, which has moved to index 3.
  s.InsertNode(2, mid);
  ASSERT_EQ(s.GetCurves().size(), 3u);
  EXPECT_EQ(s.GetCurves()[1]->n2(), mid);
  EXPECT_EQ(s.GetCurves()[2]->n1(), mid);
  EXPECT_EQ(s.GetCurves()[2]->n2(), s.nodes()[3]);
  // Added as float and in list order, because the exact comparison below holds only for the same
  // roundings.
  float sum = 0;
  for (const auto& c : s.GetCurves()) sum += c->Length;
  EXPECT_EQ(s.Length, sum);
  s.RemoveNode(mid);
  ASSERT_EQ(s.GetCurves().size(), 2u);
  EXPECT_EQ(s.GetCurves()[1]->n1(), s.nodes()[1]);
  EXPECT_EQ(s.GetCurves()[1]->n2(), s.nodes()[2]);
  EXPECT_EQ(mid->Changed.Count(), 0u);  // the dropped curve let go of the removed node
  // After the removal above three nodes are left, so the last one again has index 2. That gives
  // the third 2 in the expected list.
  s.RemoveNode(s.nodes().back());
  EXPECT_EQ(s.GetCurves().size(), 1u);
  EXPECT_EQ((std::vector<ListChangeType>{ListChangeType::Insert, ListChangeType::Remove, ListChangeType::Remove}),
            types);
  EXPECT_EQ((std::vector<int>{2, 2, 2}), indexes);
  // A lower bound only: an edit may raise the event more than once.
  EXPECT_GE(curveChanged, 3);
  // A node shared by two curves raises CurveChanged once per curve.
  Spline t;
  AddStraightNodes(t, 3);
  int n = 0;
  t.CurveChanged.Add([&] { ++n; });
  t.nodes()[1]->SetRoll(3);
  EXPECT_EQ(n, 2);
}

TEST(Spline, RefreshingCurvesDoesNotPileUpNodeListeners) {
  Spline s;
  AddStraightNodes(s, 3);
  s.RefreshCurves();
  s.RefreshCurves();
  // One listener for each curve that touches the node: the ends belong to one curve and the middle
  // to two. If refreshing left the old ones attached, two refreshes would turn these counts into
  // 3, 6 and 3.
  EXPECT_EQ(s.nodes()[0]->Changed.Count(), 1u);
  EXPECT_EQ(s.nodes()[1]->Changed.Count(), 2u);
  EXPECT_EQ(s.nodes()[2]->Changed.Count(), 1u);
}

TEST(Spline, LoopBindsTheLastNodeToTheFirstBothWays) {
  Spline s;
  AddStraightNodes(s, 3);
  s.SetIsLoop(true);
  // These refer to entries in the spline's own node list, so they hold only while no node is added
  // or removed.
  const NodePtr& first = s.nodes().front();
  const NodePtr& last = s.nodes().back();
  // Closing the loop moves the last node onto the first, from x = 20 to 0, and not the other way
  // round.
  EXPECT_EQ(last->Position(), first->Position());
  first->SetRoll(30);
  EXPECT_EQ(last->Roll(), 30);
  last->SetPosition(Vec3(1, 2, 3));
  EXPECT_EQ(first->Position(), Vec3(1, 2, 3));
  s.SetIsLoop(false);
  // Once the loop is opened the two nodes are independent again: the last keeps the 30 it had
  // copied while bound.
  first->SetRoll(10);
  EXPECT_EQ(last->Roll(), 30);
}

TEST(Spline, NodesRoundTripThroughTheRegistry) {
  RegisterTrackKinds();
  engine::HeadlessRunner runner;
  engine::LogCapture log;
  Spline& s = *engine::Object::Create("Track")->AddComponent<Spline>();
  // The first node leaves out roll and neither node gives up or scale, so the checks below also
  // cover the defaults for absent fields.
  ASSERT_TRUE(engine::Registry::SetValues(
      s, R"({"nodes":[{"position":[1,2,3],"direction":[4,2,3]},{"position":[9,2,3],"direction":[12,2,3],"roll":5}],"isLoop":false})"));
  ASSERT_EQ(s.nodes().size(), 2u);
  EXPECT_EQ(s.nodes()[1]->Roll(), 5);
  EXPECT_EQ(s.nodes()[0]->Up(), Vec3(0, 1, 0));
  EXPECT_EQ(s.nodes()[0]->Scale(), Vec2(1, 1));
  // The curves are rebuilt from the loaded nodes before the length is read. The control points
  // have x = 1, 4, 2 * 9 - 12 = 6 and 9, all on one line, so the length is 9 - 1 = 8.
  s.RefreshCurves();
  EXPECT_NEAR(s.Length, 8, 1e-3f);
  Spline& back = *engine::Object::Create("Copy")->AddComponent<Spline>();
  // Writes the loaded spline out and reads it into a second one, so a field lost in either
  // direction shows up as a difference.
  ASSERT_TRUE(engine::Registry::SetValues(back, engine::Registry::GetValues(s)));
  EXPECT_EQ(back.nodes()[0]->Direction(), Vec3(4, 2, 3));
  EXPECT_EQ(back.nodes()[1]->Position(), Vec3(9, 2, 3));
}

TEST(Spline, ResetStartsTheLevelToolsTwoNodeSpline) {
  Spline s;
  AddStraightNodes(s, 4);
  int cleared = 0;
  // Adds 1 for a clear event and 0 for other kinds. Dropping four nodes has to arrive as one
  // clear, not as four removals.
  s.NodeListChanged.Add([&](Spline*, const ListChangedEventArgs<NodePtr>& a) { cleared += a.type == ListChangeType::clear; });
  s.Reset();
  ASSERT_EQ(s.nodes().size(), 2u);
  ASSERT_EQ(s.GetCurves().size(), 1u);
  EXPECT_EQ(s.nodes()[0]->Position(), Vec3(5, 0, 0));
  EXPECT_EQ(s.nodes()[0]->Direction(), Vec3(5, 0, -3));
  EXPECT_EQ(s.nodes()[1]->Direction(), Vec3(10, 0, 3));
  EXPECT_EQ(cleared, 1);
  // The length must belong to the new single curve, with nothing left over from the three curves
  // before.
  EXPECT_EQ(s.Length, s.GetCurves()[0]->Length);
}
