/*
 * Checks a track built from chunks, where each stretch of the spline gets its own child object
 * with a mesh and a collider. The length of the default source fixes how many chunks there are;
 * entries in CustomSegments then replace the mesh of chosen chunks and stamp extra components on
 * them. The fixture uses a 20-unit spline and a 2-unit source, so there are ten chunks and chunk i
 * starts at x = 2i. Tests edit the segments, build, and read the children back by name. The last
 * test reads segment data from JSON instead.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/levels/track/CustomSegments.h"
#include "game/levels/track/MeshChunkBender.h"
#include "game/levels/track/TrackKinds.h"
#include "tests/support/TestData.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// A stamped surface that counts its initialisations.
class SurfaceMarker : public engine::Component, public IInitializableComponent {
 public:
  // Only this field is registered with the kind in SetUp. Stamping therefore writes friction again
  // on each build, while the counter below keeps its value and can show repeated initialisation.
  float friction = 1;
  int initialized = 0;
  void Initialize() override { ++initialized; }
};

// Stands for a component that no segment asked for; a rebuild should remove it from a chunk.
class Stray : public engine::Component {};

engine::MeshPtr Strip(float len, float width) {
  auto m = std::make_shared<engine::Mesh>("strip");
  // Half the width on either side of the spline, so the z size of the bounds is the width asked
  // for. That lets a chunk's width reveal which mesh it was made from.
  float h = width / 2;
  m->positions = {{0, 0, -h}, {0, 0, h}, {len, 0, -h}, {len, 0, h}};
  m->normals.assign(4, Vec3(0, 1, 0));
  m->uvs[1].assign(4, Vec2(0, 0.05f));
  m->SetTriangles({0, 1, 2, 2, 1, 3});
  return m;
}

SourceMesh Source(float len, float width) {
  return SourceMesh::Build(Strip(len, width)).Translate(Vec3(0)).Rotate(engine::math::Identity()).Scale(Vec3(1));
}

struct ChunkedTrack : ::testing::Test {
  engine::HeadlessRunner runner;
  engine::LogCapture log;
  Spline* spline = nullptr;
  CustomSegments* segments = nullptr;
  MeshChunkBender* bender = nullptr;

  // The kinds are registered before any chunk is built, since the friction value is reached
  // through its registered field. CustomSegments goes on the track itself, the bender on a child
  // of it, so the chunks hang one level further down.
  void SetUp() override {
    RegisterTrackKinds();
    engine::Kind<SurfaceMarker>("SurfaceMarker").Field("friction", &SurfaceMarker::friction);
    engine::Kind<Stray>("Stray");
    Object* track = Object::Create("Track");
    spline = track->AddComponent<Spline>();
    for (int i = 0; i <= 2; ++i) {
      float x = 10.0f * static_cast<float>(i);
      spline->AddNode(std::make_shared<SplineNode>(Vec3(x, 0, 0), Vec3(x + 10.0f / 3, 0, 0)));
    }
    segments = track->AddComponent<CustomSegments>();
    bender = Object::Create("Chunks", track)->AddComponent<MeshChunkBender>();
    bender->SetSource(Source(2, 1));
  }

  Object* Chunk(int i) const { return bender->object().FindChild(engine::Format("Chunk{0}", i)); }
  // Valid only for a chunk that exists, and only while the track runs straight along x, where z is
  // purely the width.
  float Width(int i) const {
    const engine::Mesh& m = *Chunk(i)->GetComponent<engine::MeshFilter>()->sharedMesh;
    return m.bounds().size().z;
  }
  // Computes at once, without waiting for a frame. The default end of 0 means the whole spline.
  void Build(float start = 0, float end = 0) {
    bender->SetInterval(spline, start, end);
    bender->Compute();
  }
  // x and y are the first and last chunk number, both included. Start and end widths default to 0,
  // so a mesh picked by mistake would show up as a chunk of width 0.
  SplineSegment Segment(int x, int y, float fillerWidth, float startWidth = 0, float endWidth = 0) {
    SplineSegment s;
    s.StartEndSegment = engine::Vec2i(x, y);
    s.FillerMesh = Strip(2, fillerWidth);
    s.StartMesh = Strip(2, startWidth);
    s.EndMesh = Strip(2, endWidth);
    return s;
  }
};

}  // namespace

// 20 units divided by the 2-unit source give ten chunks, numbered 0 to 9, the last ending at x =
// 20. The collider holds the same two triangles as the strip.
TEST_F(ChunkedTrack, DefaultSourceDecidesTheChunkCount) {
  Build();
  EXPECT_EQ(bender->object().childCount(), 10u);
  ASSERT_TRUE(Chunk(9));
  const engine::Mesh& last = *Chunk(9)->GetComponent<engine::MeshFilter>()->sharedMesh;
  EXPECT_NEAR(last.bounds().max().x, 20, 1e-3f);
  EXPECT_EQ(last.uvs[1].size(), 4u);  // the second channel reaches stamped surfaces
  ASSERT_TRUE(Chunk(0)->GetComponent<engine::MeshCollider>());
  EXPECT_EQ(Chunk(0)->GetComponent<engine::MeshCollider>()->mesh->indices.size(), 6u);
}

// An interval of 1.5 is shorter than one 2-unit chunk, so the count drops to none. The old chunks
// can still be found by name until the step completes their destruction.
TEST_F(ChunkedTrack, ShortIntervalRemovesEveryChunk) {
  Build();
  Build(0, 1.5f);
  EXPECT_TRUE(Chunk(0)->isDestroying());  // deferred in play
  runner.Step();
  EXPECT_EQ(bender->object().childCount(), 0u);
}

// The first build matters: the ten chunks it made must go too, not just fail to be replaced.
TEST_F(ChunkedTrack, ZeroLengthSourceBuildsNoChunks) {
  Build();
  auto flat = std::make_shared<engine::Mesh>("flat");
  flat->positions = {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}};
  flat->SetTriangles({0, 1, 2});
  bender->SetSource(SourceMesh::Build(flat).Translate(Vec3(0)).Rotate(engine::math::Identity()).Scale(Vec3(1)));
  bender->Compute();
  runner.Step();
  EXPECT_EQ(bender->object().childCount(), 0u);
  EXPECT_TRUE(log.Contains("the source mesh has no length"));
}

TEST_F(ChunkedTrack, SegmentsChooseEachChunksMesh) {
  // A one-chunk segment uses its filler, so chunk 0 has width 2. In the second segment chunk 1
  // takes the start mesh (3), chunks 2 to 4 the filler (4) and chunk 5 the end mesh (5). Chunks 6
  // to 9 belong to no segment and keep the default width of 1.
  segments->segments = {Segment(0, 0, 2), Segment(1, 5, 4, 3, 5)};
  Build();
  float expected[] = {2, 3, 4, 4, 4, 5, 1, 1, 1, 1};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(Width(i), expected[i], 1e-4f) << i;
}

TEST_F(ChunkedTrack, EarlierSegmentWinsWhereRangesOverlap) {
  // Chunks 2 and 3 lie in both ranges and go to the entry listed first; chunk 4 is the first that
  // only the second entry covers.
  segments->segments = {Segment(0, 3, 2, 2, 2), Segment(2, 5, 3, 3, 3)};
  Build();
  EXPECT_NEAR(Width(2), 2, 1e-4f);
  EXPECT_NEAR(Width(3), 2, 1e-4f);
  EXPECT_NEAR(Width(4), 3, 1e-4f);
}

// The last chunk starts at 18 but its filler is 4 units long, which would reach 22. The far end
// comes back in at 22 - 20 = 2, even though the spline was never set to loop. The longer filler
// does not change the chunk count.
TEST_F(ChunkedTrack, KeysPastTheEndWrapToTheStart) {
  SplineSegment longer = Segment(9, 9, 1);
  longer.FillerMesh = Strip(4, 1);
  segments->segments = {longer};
  Build();
  const engine::Mesh& m = *Chunk(9)->GetComponent<engine::MeshFilter>()->sharedMesh;
  EXPECT_NEAR(m.positions[0].x, 18, 1e-3f);
  EXPECT_NEAR(m.positions[2].x, 2, 1e-3f);
}

TEST_F(ChunkedTrack, StampedComponentsAreKeptOverwrittenInitializedAndPruned) {
  Object* templates = Object::Create("Templates");
  auto* marker = templates->AddComponent<SurfaceMarker>();
  marker->friction = 0.25f;
  SplineSegment soft = Segment(1, 1, 1);
  soft.customComponents = {engine::Ref<engine::Component>(marker)};
  segments->segments = {soft};
  Build();
  // The pointer is kept to prove later that the rebuild reuses this very component and does not
  // replace it with a new one.
  auto* stamped = Chunk(1)->GetComponent<SurfaceMarker>();
  ASSERT_TRUE(stamped);
  EXPECT_EQ(stamped->friction, 0.25f);
  EXPECT_EQ(stamped->initialized, 1);
  EXPECT_FALSE(Chunk(0)->GetComponent<SurfaceMarker>());
  Chunk(1)->AddComponent<Stray>();

  marker->friction = 0.5f;
  // The template was edited directly, so the build is run by hand to carry the new value over.
  bender->Compute();
  EXPECT_EQ(Chunk(1)->GetComponent<SurfaceMarker>(), stamped);  // kept, values written again
  EXPECT_EQ(stamped->friction, 0.5f);
  EXPECT_EQ(stamped->initialized, 2);
  EXPECT_FALSE(Chunk(1)->GetComponent<Stray>());

  segments->segments[0].customComponents.clear();
  bender->Compute();
  // Removal is visible straight after Compute, with no step in between. The collider survives
  // because it is part of the chunk itself and not something a segment stamped.
  EXPECT_FALSE(Chunk(1)->GetComponent<SurfaceMarker>());
  EXPECT_TRUE(Chunk(1)->GetComponent<engine::MeshCollider>());
}

TEST_F(ChunkedTrack, SplineChangeRebuildsInTheLateFrameAndTeardownLetsGo) {
  Build();
  runner.Step();
  EXPECT_FALSE(bender->isDirty());
  spline->nodes().back()->SetPosition(Vec3(30, 0, 0));
  // The handle moves along with the node, a third of the new 20-unit curve past it, which keeps
  // the spline straight and its length at 30.
  spline->nodes().back()->SetDirection(Vec3(30 + 20.0f / 3, 0, 0));
  EXPECT_NEAR(spline->Length, 30, 1e-3f);
  runner.Step();
  // The expectation uses the same measured Length as the track. A value a hair under 30 would
  // round down to 14 chunks, so a fixed 15 could disagree.
  EXPECT_EQ(bender->object().childCount(), static_cast<size_t>(std::floor(spline->Length / 2)));
  size_t listeners = spline->CurveChanged.Count();
  Object::DestroyImmediate(&bender->object());
  EXPECT_EQ(spline->CurveChanged.Count(), listeners - 1);
}

TEST(CustomSegmentsData, ASegmentRangeOutOfRangeInObjectFormIsRefusedWithOneLine) {
  RegisterTrackKinds();
  engine::HeadlessRunner runner;
  // {"x": 1e30, "y": 0.5}: neither component is an int.
  engine::Json doc = engine::Json::parse(ReadTestData("hostile/data-vec2i-object-1e30.json"));
  // Capturing starts just before the read, so the single line counted below comes from reading the
  // objects.
  engine::LogCapture log;
  engine::ReadContext ctx("data-vec2i-object-1e30.json");
  auto roots = engine::SceneFile::ReadObjects(doc, ctx);
  ASSERT_EQ(roots.size(), 1u);
  auto* segments = roots[0]->GetComponent<CustomSegments>();
  ASSERT_NE(segments, nullptr);
  ASSERT_EQ(segments->segments.size(), 1u);
  // The pair is refused as a whole and keeps its default. Although both components are unusable,
  // only x is reported, and the segment itself stays in the list.
  EXPECT_EQ(segments->segments[0].StartEndSegment, engine::Vec2i(0, 0));
  ASSERT_EQ(log.lines().size(), 1u) << log.Joined();
  EXPECT_EQ(log.Count("field 'segments[0].StartEndSegment': component x: 1e+30 out of range; value kept"), 1) << log.Joined();
}
