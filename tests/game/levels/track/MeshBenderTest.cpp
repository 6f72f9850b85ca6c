/*
 * Checks how a source mesh is transformed and then bent along a spline. The helpers build a flat
 * strip, wrap it in a transformed source and lay a straight spline on which distance equals x, so
 * expected positions can be worked out by hand. Most tests give a bender a source, a mode and an
 * interval, call Compute and read the resulting mesh. Others leave the rebuild to the runner's
 * frame and watch the dirty flag, the collider and the listener count on the spline's CurveChanged
 * event. The last test covers creating and destroying child objects in edit and play mode.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/levels/track/MeshBender.h"
#include "game/levels/track/MeshUtility.h"
#include "game/levels/track/ObjectUtility.h"
#include "game/levels/track/SourceMesh.h"
#include "game/levels/track/SplineErrors.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// A flat strip from x = 0 to x = len, one unit wide, facing up; uv2 marks it with v = 0.05.
engine::MeshPtr Strip(float len) {
  auto m = std::make_shared<engine::Mesh>("strip");
  // Vertices 0 and 1 are the near end, 2 and 3 the far end. Tests index into this order:
  // positions[2] is read later as the far corner at z = -0.5.
  m->positions = {{0, 0, -0.5f}, {0, 0, 0.5f}, {len, 0, -0.5f}, {len, 0, 0.5f}};
  m->normals.assign(4, Vec3(0, 1, 0));
  m->uvs[0] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  m->uvs[1].assign(4, Vec2(0, 0.05f));
  m->SetTriangles({0, 1, 2, 2, 1, 3});
  return m;
}

// Sets all three transform values explicitly. Each call makes a new Mesh, so tests that need two
// sources over the same mesh build them from one shared pointer instead.
SourceMesh Source(float len, Vec3 scale = Vec3(1)) {
  return SourceMesh::Build(Strip(len)).Translate(Vec3(0)).Rotate(engine::math::Identity()).Scale(scale);
}

// A straight spline along +x of `curves` curves of 10 units.
Spline& StraightSpline(int curves) {
  engine::Object* o = engine::Object::Create("Track");
  auto* s = o->AddComponent<Spline>();
  // Each curve runs between two neighbouring nodes, so `curves` curves need one node more, hence
  // `<=`.
  for (int i = 0; i <= curves; ++i) {
    float x = 10.0f * static_cast<float>(i);
    // The handle stands a third of a curve past its node. Control points spaced in thirds make a
    // straight cubic Bezier run at constant speed, so distance along the spline and x agree.
    s->AddNode(std::make_shared<SplineNode>(Vec3(x, 0, 0), Vec3(x + 10.0f / 3, 0, 0)));
  }
  return *s;
}

// The filter sits beside the bender because the bent mesh is published there: a later test expects
// the filter's sharedMesh to be the bender's result.
MeshBender& Bender(const char* name = "Bent") {
  engine::Object* o = engine::Object::Create(name);
  o->AddComponent<engine::MeshFilter>();
  return *o->AddComponent<MeshBender>();
}

// Members are constructed in this order and destroyed in reverse, so the log capture starts once
// the runner exists and ends before the runner goes away.
struct MeshBending : ::testing::Test {
  engine::HeadlessRunner runner;
  engine::LogCapture log;
};

}  // namespace

// One mirrored axis turns a triangle inside out and a second turns it back, so only an odd count
// of negative scales swaps indices. The swap exchanges the first two of each triple: 0 1 2, 2 1 3
// becomes 1 0 2, 1 2 3. The size of the scale plays no part, as the -2 case shows.
TEST(SourceMesh, MirroringAnOddNumberOfAxesTurnsTheWindingRound) {
  struct Case {
    Vec3 scale;
    bool reversed;
  } cases[] = {{{1, 1, 1}, false}, {{-1, 1, 1}, true}, {{-1, -1, 1}, false}, {{-1, -1, -1}, true}, {{1, 1, -2}, true}};
  for (const Case& k : cases) {
    SourceMesh s = Source(3, k.scale);
    std::vector<uint32_t> expected = k.reversed ? std::vector<uint32_t>{1, 0, 2, 1, 2, 3} : std::vector<uint32_t>{0, 1, 2, 2, 1, 3};
    EXPECT_EQ(s.Triangles(), expected) << k.scale.x << k.scale.y << k.scale.z;
    // Mirrored normals stay unit length and point the mirrored way.
    EXPECT_NEAR(glm::length(s.Vertices()[0].normal), 1, 1e-6f);
    // Only a negative y scale turns the upward normal down; mirroring x or z reverses the winding
    // but leaves this normal pointing up.
    EXPECT_EQ(s.Vertices()[0].normal.y > 0, k.scale.y > 0);
  }
}

// The second Translate wins outright: vertex 0 ends at x = 0, where adding the two offsets would
// have put it at x = 1.
TEST(SourceMesh, TransformValuesReplaceRatherThanCombine) {
  SourceMesh s = Source(3).Translate(Vec3(1, 0, 0)).Translate(Vec3(0, 2, 0));
  EXPECT_EQ(s.Vertices()[0].position, Vec3(0, 2, -0.5f));
  SourceMesh r = Source(3).Rotate(engine::math::Euler(0, 90, 0));
  // Turned a quarter about y, the strip's length runs along z and its width along x.
  EXPECT_NEAR(r.Length(), 1, 1e-5f);
  // Length is measured after scaling: 3 units times 2 gives 6.
  EXPECT_NEAR(Source(3, Vec3(2, 1, 1)).Length(), 6, 1e-6f);
  EXPECT_NEAR(Source(3).Translate(Vec3(-4, 0, 0)).MinX(), -4, 1e-6f);
}

// Reading the vertices of one source but not the other gives them different derived state, and
// they must still compare equal. An offset of 1.000001 counts as 1, while 1.01 or a turn of 5
// degrees does not.
TEST(SourceMesh, EqualityIgnoresDerivedDataAndTinyDifferences) {
  auto mesh = Strip(3);
  SourceMesh a = SourceMesh::Build(mesh).Translate(Vec3(1, 0, 0)).Rotate(engine::math::Identity()).Scale(Vec3(1));
  SourceMesh b = SourceMesh::Build(mesh).Translate(Vec3(1.000001f, 0, 0)).Rotate(engine::math::Identity()).Scale(Vec3(1));
  (void)a.Vertices();
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == b.Translate(Vec3(1.01f, 0, 0)));
  EXPECT_FALSE(a == b.Rotate(engine::math::Euler(0, 5, 0)));
  EXPECT_FALSE(a == Source(3));  // another mesh
  // Sources whose transform was never set are comparable too, as long as they share the mesh.
  EXPECT_TRUE(SourceMesh::Build(mesh) == SourceMesh::Build(mesh));
}

// The copy count is the spline length divided by the source length, rounded down: 10 / 4 gives 2
// and leaves 2 units bare, 10 / 11 gives none, and 20 / 3 gives 6 across both curves.
TEST_F(MeshBending, RepeatMakesWholeCopiesOnly) {
  struct Case {
    float sourceLength;
    int curves;
    int copies;
  } cases[] = {{3, 1, 3}, {4, 1, 2}, {10, 1, 1}, {11, 1, 0}, {3, 2, 6}};
  for (const Case& k : cases) {
    Spline& spline = StraightSpline(k.curves);
    MeshBender& b = Bender();
    b.SetSource(Source(k.sourceLength));
    b.SetMode(FillingMode::Repeat);
    // An end of 0 stands for the end of the spline, so this interval covers its whole length.
    b.SetInterval(&spline, 0, 0);
    b.Compute();
    EXPECT_EQ(b.result()->vertexCount(), static_cast<size_t>(4 * k.copies)) << k.sourceLength;
    EXPECT_EQ(b.result()->AllTriangles().size(), static_cast<size_t>(6 * k.copies)) << k.sourceLength;
    EXPECT_EQ(b.result()->uvs[1].size(), static_cast<size_t>(4 * k.copies)) << k.sourceLength;
    // With no copies the mesh is empty and has no extent to compare.
    if (k.copies > 0) {
      // The last copy ends at copies * length along the spline; the rest stays empty.
      EXPECT_NEAR(b.result()->bounds().max().x, k.sourceLength * static_cast<float>(k.copies), 2e-3f) << k.sourceLength;
    }
  }
}

TEST_F(MeshBending, RepeatAlongACurveKeepsEveryVertexOfEveryCopy) {
  Spline& spline = StraightSpline(1);
  MeshBender& b = Bender();
  // 10 / (10/3) gives 3 copies; the last one's far end can land a hair past the curve's length.
  b.SetSource(Source(10.0f / 3));
  b.SetMode(FillingMode::Repeat);
  // This overload bends along a single curve instead of a stretch of the whole spline.
  b.SetInterval(spline.GetCurves()[0].get());
  b.Compute();
  // Three copies of 4 vertices. Dropping a vertex that overshoots the curve by a rounding error
  // would show up here as fewer than 12.
  EXPECT_EQ(b.result()->vertexCount(), 12u);
  EXPECT_EQ(b.result()->AllTriangles().size(), 18u);
}

// All vertices share x = 1, so the source has zero length and a division by it would spoil the
// positions. Repeat must yield an empty mesh, while the other two modes keep the three vertices
// with finite coordinates.
TEST_F(MeshBending, ZeroLengthSourceBuildsNothingAndSaysSo) {
  Spline& spline = StraightSpline(1);
  auto flat = std::make_shared<engine::Mesh>("flat");
  flat->positions = {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}};
  flat->SetTriangles({0, 1, 2});
  for (FillingMode mode : {FillingMode::Repeat, FillingMode::StretchToInterval, FillingMode::Once}) {
    MeshBender& b = Bender();
    b.SetSource(SourceMesh::Build(flat).Translate(Vec3(0)).Rotate(engine::math::Identity()).Scale(Vec3(1)));
    b.SetMode(mode);
    b.SetInterval(&spline, 0, 0);
    b.Compute();
    if (mode == FillingMode::Repeat) {
      EXPECT_EQ(b.result()->vertexCount(), 0u);
    } else {
      // One cross-section at the interval's start: no NaN anywhere.
      ASSERT_EQ(b.result()->vertexCount(), 3u);
      // NaN survives addition, so testing the sum covers all three coordinates at once.
      for (Vec3 p : b.result()->positions) EXPECT_FALSE(std::isnan(p.x + p.y + p.z));
    }
  }
  // Three benders are computed, yet the message is expected once in total.
  EXPECT_EQ(log.Count("no length along x"), 1);
}

// The 6-unit strip starts 2 units before the end, so 4 units hang over. On an open spline the far
// end is held at the last sample; on a loop it carries on at distance 4 from the start.
TEST_F(MeshBending, OnceClampsOnOpenSplinesAndWrapsOnLoops) {
  for (bool loop : {false, true}) {
    Spline& spline = StraightSpline(2);
    spline.nodes().back()->SetPosition(Vec3(20, 0, 10));  // the second curve turns
    spline.SetIsLoop(loop);
    MeshBender& b = Bender();
    b.SetSource(Source(6));
    b.SetMode(FillingMode::Once);
    // Length is read after the node move and the loop switch, so whatever they change about it is
    // counted.
    float start = spline.Length - 2;
    b.SetInterval(&spline, start, 0);
    b.Compute();
    Vec3 farEnd = b.result()->positions[2] - Vec3(0, 0, 0);
    CurveSample expected = loop ? spline.GetSampleAtDistance(6 - 2) : spline.GetSampleAtDistance(spline.Length);
    MeshVertex v = expected.GetBent(MeshVertex(Vec3(6, 0, -0.5f), Vec3(0, 1, 0)));
    EXPECT_NEAR(glm::length(farEnd - v.position), 0, 1e-3f) << loop;
  }
}

// No mode is set, so this also relies on StretchToInterval being the default. The interval
// straddles the join at x = 10, and the strip's ends land on 5 and 15 whatever its own length.
// Texture coordinates are carried over, not rescaled.
TEST_F(MeshBending, StretchCoversTheWholeInterval) {
  Spline& spline = StraightSpline(2);
  MeshBender& b = Bender();
  b.SetSource(Source(3));
  b.SetInterval(&spline, 5, 15);
  b.Compute();
  EXPECT_NEAR(b.result()->bounds().min().x, 5, 1e-3f);
  EXPECT_NEAR(b.result()->bounds().max().x, 15, 1e-3f);
  EXPECT_EQ(b.result()->uvs[0], Strip(3)->uvs[0]);
}

// Compute clears the dirty flag; after that, setting an equal source, the mode already in force or
// the same interval must leave it clear. Only the real change of mode at the end raises it.
TEST_F(MeshBending, EqualSourceOrModeCausesNoRebuild) {
  Spline& spline = StraightSpline(1);
  MeshBender& b = Bender();
  b.SetSource(Source(3));
  b.SetInterval(&spline, 0, 0);
  b.Compute();
  SourceMesh same = b.Source().Translate(Vec3(0));
  b.SetSource(same);
  b.SetMode(FillingMode::StretchToInterval);
  b.SetInterval(&spline, 0, 0);
  EXPECT_FALSE(b.isDirty());
  b.SetMode(FillingMode::Once);
  EXPECT_TRUE(b.isDirty());
}

// Nothing here calls Compute: the frame step does the rebuilding. Moving a node marks the bender
// dirty at once, but the mesh is replaced only in the next step, so several edits within a frame
// can share one rebuild.
TEST_F(MeshBending, SplineChangeRebuildsInTheLateFrameAndFeedsTheCollider) {
  Spline& spline = StraightSpline(1);
  MeshBender& b = Bender();
  auto* collider = b.object().AddComponent<engine::MeshCollider>();
  b.SetSource(Source(3));
  b.SetInterval(&spline, 0, 0);
  runner.Step();
  EXPECT_FALSE(b.isDirty());
  ASSERT_TRUE(collider->mesh);
  EXPECT_EQ(collider->mesh->indices, b.result()->AllTriangles());
  spline.nodes().back()->SetPosition(Vec3(20, 0, 0));
  EXPECT_TRUE(b.isDirty());
  runner.Step();
  EXPECT_NEAR(b.result()->bounds().max().x, 20, 1e-3f);
  EXPECT_EQ(b.object().GetComponent<engine::MeshFilter>()->sharedMesh, b.result());
}

// Counts are compared with the value taken beforehand, so other listeners on the event do not
// matter. A subscription outliving the bender would make the next node change call into a
// destroyed object.
TEST_F(MeshBending, DestroyedBenderLeavesTheSpline) {
  Spline& spline = StraightSpline(1);
  size_t before = spline.CurveChanged.Count();
  MeshBender& b = Bender();
  b.SetSource(Source(3));
  b.SetInterval(&spline, 0, 0);
  EXPECT_EQ(spline.CurveChanged.Count(), before + 1);
  engine::Object::DestroyImmediate(&b.object());
  EXPECT_EQ(spline.CurveChanged.Count(), before);
  spline.nodes()[0]->SetRoll(4);  // nobody left to call
}

TEST_F(MeshBending, IntervalErrorsNameTheArgument) {
  Spline& spline = StraightSpline(1);
  MeshBender& b = Bender();
  // Length is a measured float, so the expected text is built from its actual value and not from a
  // literal 10.
  std::string len = engine::Format("{0}", spline.Length);
  // The cast picks the curve overload; a bare nullptr does not say which pointer type is meant.
  EXPECT_THROW(b.SetInterval(static_cast<CubicBezierCurve*>(nullptr)), ArgumentMissingError);
  try {
    b.SetInterval(nullptr, 0, 0);
    ADD_FAILURE();
  } catch (const ArgumentMissingError& e) {
    EXPECT_EQ(e.paramName(), "spline");
  }
  // The start may be 0 but not the spline length itself. The end may not pass the length, and an
  // end equal to the start is refused as well, since 5 to 5 is empty.
  struct Case {
    float start, end;
    std::string message;
  } cases[] = {
      {-1, 0, "interval start must be 0 or greater and lesser than spline length (was -1)"},
      {spline.Length, 0, "interval start must be 0 or greater and lesser than spline length (was " + len + ")"},
      {0, 11, "interval end must be 0 or greater than interval start, and lesser than spline length (was 11)"},
      {5, 5, "interval end must be 0 or greater than interval start, and lesser than spline length (was 5)"},
  };
  for (const Case& k : cases) {
    try {
      b.SetInterval(&spline, k.start, k.end);
      ADD_FAILURE() << k.message;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(std::string(e.what()), k.message);
    }
    // A refused interval must not leave a rebuild pending.
    EXPECT_FALSE(b.isDirty());
  }
}

TEST_F(MeshBending, ObjectUtilityDestroysAtOnceInEditModeAndDefersInPlay) {
  engine::Object* parent = engine::Object::Create("Parent");
  parent->transform().SetLocalScale(Vec3(3));
  engine::Object* a = ObjectUtility::Create<engine::MeshFilter>("a", parent);
  // A new child gets local scale 1 under its parent, so it takes on the parent's 3 in world terms.
  EXPECT_EQ(a->transform().lossyScale(), Vec3(3));
  EXPECT_EQ(a->transform().localScale(), Vec3(1));
  ASSERT_TRUE(a->GetComponent<engine::MeshFilter>());
  ObjectUtility::Create("b", parent);
  engine::Application::SetPlaying(false);
  ObjectUtility::DestroyChildren(*parent);
  EXPECT_EQ(parent->childCount(), 0u);
  ObjectUtility::Create("c", parent);
  // The playing flag is set through a static call, so it must be on again before the second half.
  // From here destroyed children stay counted until the next step.
  engine::Application::SetPlaying(true);
  ObjectUtility::DestroyChildren(*parent);
  EXPECT_EQ(parent->childCount(), 1u);
  runner.Step();
  EXPECT_EQ(parent->childCount(), 0u);
}
