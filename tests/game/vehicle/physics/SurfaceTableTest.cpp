// The soft-surface table of a chunk and the controller's registries.
#include <cmath>
#include <string>

#include "SurfaceFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/physics/Physics.h"
#include "game/levels/track/CustomSegments.h"
#include "game/levels/track/MeshChunkBender.h"
#include "game/levels/track/TrackKinds.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// One triangle per mark: its first vertex carries `v`, the other two a contrasting value, so
// only the first vertex can decide.
engine::MeshPtr MarkedTriangles(const std::vector<float>& marks) {
  // Vertices are not shared between triangles: triangle t owns vertices 3t to 3t + 2, and its x
  // offset t keeps the triangles apart.
  auto m = std::make_shared<engine::Mesh>("marks");
  std::vector<uint32_t> tris;
  for (size_t t = 0; t < marks.size(); ++t) {
    float x = static_cast<float>(t);
    for (Vec3 p : {Vec3(x, 0, 0), Vec3(x, 0, 1), Vec3(x + 1, 0, 0)}) m->positions.push_back(p);
    m->uvs[1].emplace_back(0, marks[t]);
    // The contrast falls in another class than the mark, so reading the wrong vertex changes the
    // result. A mark of 0.3 (second class) sits beside 0.9 (ordinary), and a mark of 0.5
    // (ordinary) beside 0.05 (first class).
    m->uvs[1].emplace_back(0, marks[t] < 0.5f ? 0.9f : 0.05f);
    m->uvs[1].emplace_back(0, marks[t] < 0.5f ? 0.9f : 0.05f);
    for (uint32_t k = 0; k < 3; ++k) tris.push_back(static_cast<uint32_t>(3 * t + k));
  }
  m->SetTriangles(tris);
  return m;
}

using SurfaceTable = SurfaceFixture;

TEST_F(SurfaceTable, ClassesComeFromTheFirstVertexComparedInDoublePrecision) {
  struct Case {
    const char* name;
    float v, maxImpulse, wheelCoupling;
    float expectImpulse, expectCoupling;
  };
  // Each row gives the mark, the designer's two values and the two expected entries. First class
  // yields 0.01 and 1 whatever the designer set, second class passes the designer's values
  // through, and ordinary faces get -1 in both lists.
  const Case cases[] = {
      {"zero: first class", 0.0f, 2, 0.4f, 0.01f, 1},
      {"just below a tenth", 0.0999f, 2, 0.4f, 0.01f, 1},
      {"0.1 in single precision is above a tenth", 0.1f, 2, 0.4f, 2, 0.4f},
      {"second class", 0.3f, 2, 0.4f, 2, 0.4f},
      {"just below a half", 0.4999f, 2, 0.4f, 2, 0.4f},
      {"a half exactly: ordinary", 0.5f, 2, 0.4f, -1, -1},
      {"one: ordinary", 1.0f, 2, 0.4f, -1, -1},
      {"second class left ordinary by the designer", 0.3f, -1, -1, -1, -1},
      {"second class soft, coupling unchanged", 0.3f, 0, -1, 0, -1},
      {"first class ignores the designer values", 0.05f, -1, -1, 0.01f, 1},
  };
  for (const Case& c : cases) {
    // The mesh is handed straight to BuildTable, so this maker needs no object, collider or
    // registration.
    GenerateCustomCollider g;
    g.maxImpulse = c.maxImpulse;
    g.wheelCoupling = c.wheelCoupling;
    g.friction = 0.7f;
    g.breakForce = 5;
    CustomCollider table = g.BuildTable(*MarkedTriangles({c.v}));
    ASSERT_EQ(table.MaxImpulses.size(), 1u) << c.name;
    EXPECT_EQ(table.MaxImpulses[0], c.expectImpulse) << c.name;
    EXPECT_EQ(table.WheelCoupling[0], c.expectCoupling) << c.name;
    EXPECT_EQ(table.Friction, 0.7f) << c.name;
    EXPECT_EQ(table.BreakForce, 5.0f) << c.name;
  }
}

TEST_F(SurfaceTable, MeshesWithoutEnoughSecondChannelGiveOrdinaryFaces) {
  GenerateCustomCollider g;
  g.maxImpulse = 1;
  g.wheelCoupling = 0.5f;
  // No second channel at all.
  auto none = MarkedTriangles({0.0f, 0.3f});
  none->uvs[1].clear();
  CustomCollider table = g.BuildTable(*none);
  // The lists still hold one entry per triangle, so a face index from a contact finds its place
  // even when the mesh carries no marks.
  EXPECT_EQ(table.MaxImpulses, (std::vector<float>{-1, -1}));
  EXPECT_EQ(table.WheelCoupling, (std::vector<float>{-1, -1}));
  // A channel too short for the last triangle's first vertex: only that one is ordinary.
  auto shortChannel = MarkedTriangles({0.0f, 0.3f, 0.3f});
  // Three triangles have nine entries; six remain. The first vertices are 0, 3 and 6, so triangles
  // 0 and 1 can still be read while index 6 lies past the end.
  shortChannel->uvs[1].resize(6);
  table = g.BuildTable(*shortChannel);
  EXPECT_EQ(table.MaxImpulses, (std::vector<float>{0.01f, 1, -1}));
  EXPECT_EQ(table.WheelCoupling, (std::vector<float>{1, 0.5f, -1}));
  // An index list too short for a whole triangle counts no triangle.
  auto stub = std::make_shared<engine::Mesh>("stub");
  stub->positions = {Vec3(0), Vec3(1, 0, 0)};
  stub->uvs[1] = {Vec2(0), Vec2(0)};
  stub->SetTriangles({0, 1});
  EXPECT_TRUE(g.BuildTable(*stub).MaxImpulses.empty());
}

// Contacts name a face by one running number, so the table has to count on from one sub-mesh to
// the next instead of starting again at zero.
TEST_F(SurfaceTable, FaceOrderRunsThroughEverySubMesh) {
  auto m = MarkedTriangles({1.0f, 0.0f, 0.3f});
  // This has to be a copy: the next call cuts sub-mesh 0 down to three indices, and the call after
  // it still needs the indices from 3 on.
  std::vector<uint32_t> all = m->subMeshes[0];
  m->SetTriangles({all.begin(), all.begin() + 3}, 0);
  m->SetTriangles({all.begin() + 3, all.end()}, 1);
  GenerateCustomCollider g;
  g.maxImpulse = 4;
  g.wheelCoupling = 0.2f;
  CustomCollider table = g.BuildTable(*m);
  // Face 0 comes from the first sub-mesh, faces 1 and 2 from the second.
  EXPECT_EQ(table.MaxImpulses, (std::vector<float>{-1, 0.01f, 4}));
}

TEST_F(SurfaceTable, InitialiseRegistersOnceInPlayAndMarksTheCollider) {
  GenerateCustomCollider* g = Chunk(MarkedTriangles({0.0f, 0.3f, 1.0f}), 2, 0.4f);
  ASSERT_TRUE(g->Initialized());
  auto* collider = g->object().GetComponent<engine::MeshCollider>();
  EXPECT_TRUE(collider->hasModifiableContacts);
  EXPECT_EQ(g->ColliderInstanceId(), collider->instanceId());
  // Tables are keyed by the collider's instance id, not by the id of the chunk or of the maker.
  const CustomCollider* entry = PhysicsController::FindCollider(collider->instanceId());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->MaxImpulses, (std::vector<float>{0.01f, 2, -1}));
  // A later call (every rebuild calls it) changes nothing, even over a changed mesh.
  g->object().GetComponent<engine::MeshFilter>()->sharedMesh = MarkedTriangles({1.0f});
  g->Initialize();
  // The replacement mesh has a single triangle, so a rebuilt table would have one entry; three
  // entries show that the first table stayed.
  EXPECT_EQ(PhysicsController::FindCollider(collider->instanceId())->MaxImpulses.size(), 3u);
  EXPECT_EQ(PhysicsController::ColliderCount(), 1u);
}

TEST_F(SurfaceTable, EditModeBuildsTheTableButRegistersNothing) {
  // Play mode must be off before Chunk is called, because Chunk runs Initialize itself.
  engine::Application::SetPlaying(false);
  GenerateCustomCollider* g = Chunk(MarkedTriangles({0.0f}), 2, 0.4f);
  engine::Application::SetPlaying(true);
  EXPECT_EQ(g->Table().MaxImpulses.size(), 1u);
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
}

TEST_F(SurfaceTable, ChunkWithoutMeshHolderStaysOrdinaryAndNeverTriesAgain) {
  Object* o = Object::Create("Chunk");
  o->AddComponent<engine::MeshCollider>();
  auto* g = o->AddComponent<GenerateCustomCollider>();
  g->Initialize();
  // The flag is set even though there was no mesh to build from. It is what turns the second
  // Initialize below into a no-op, although by then the chunk has a mesh whose only face would be
  // first class.
  EXPECT_TRUE(g->Initialized());
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
  o->AddComponent<engine::MeshFilter>()->sharedMesh = MarkedTriangles({0.0f});
  g->Initialize();
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
  EXPECT_FALSE(o->GetComponent<engine::MeshCollider>()->hasModifiableContacts);
}

TEST_F(SurfaceTable, ChunkWithoutColliderSaysSoAndRegistersNothing) {
  // The capture has to exist before Initialize runs, or the message would be missed.
  engine::LogCapture log;
  Object* o = Object::Create("Chunk");
  o->AddComponent<engine::MeshFilter>()->sharedMesh = MarkedTriangles({0.0f});
  o->AddComponent<GenerateCustomCollider>()->Initialize();
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
  EXPECT_EQ(log.Count("no collider"), 1) << log.Joined();
}

TEST_F(SurfaceTable, ChunkSwitchedOffAndOnAgainRegistersAgain) {
  GenerateCustomCollider* g = Chunk(MarkedTriangles({0.0f}), 2, 0.4f);
  // The id is noted while the chunk is registered, so the same key can be looked up after each
  // switch.
  const uint64_t id = g->ColliderInstanceId();
  g->object().SetActive(false);
  EXPECT_EQ(PhysicsController::FindCollider(id), nullptr);
  g->object().SetActive(true);
  ASSERT_NE(PhysicsController::FindCollider(id), nullptr);
  EXPECT_EQ(PhysicsController::FindCollider(id)->MaxImpulses, (std::vector<float>{0.01f}));
  // The component alone, too; and destroying the chunk leaves nothing registered.
  g->SetEnabled(false);
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
  g->SetEnabled(true);
  EXPECT_EQ(PhysicsController::ColliderCount(), 1u);
  Object::DestroyImmediate(&g->object());
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
}

TEST_F(SurfaceTable, SecondRegistrationUnderOneIdKeepsTheFirstWithoutError) {
  engine::LogCapture log;
  // The members are friction, break force, impulse caps and couplings. The two tables differ in
  // all of them, so the break force (2 or 7) and the list length (1 or 2) tell which one was kept.
  CustomCollider first{0.5f, 2, {0}, {1}};
  CustomCollider second{0.9f, 7, {-1, -1}, {-1, -1}};
  PhysicsController::Registry(42, first);
  PhysicsController::Registry(42, second);
  ASSERT_NE(PhysicsController::FindCollider(42), nullptr);
  EXPECT_EQ(PhysicsController::FindCollider(42)->BreakForce, 2.0f);
  EXPECT_EQ(PhysicsController::FindCollider(42)->MaxImpulses.size(), 1u);
  PhysicsController::UnRegistryCollider(7);  // not registered: ignored
  PhysicsController::UnRegistryCollider(42);
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
  // Neither the duplicate registration nor the removal of an unknown id may log anything.
  EXPECT_TRUE(log.lines().empty()) << log.Joined();
}

// If the flag travelled with the stored values, a copy would count as initialised, its Initialize
// would do nothing, and its own collider, which has a new instance id, would never get a table.
TEST_F(SurfaceTable, InitialisedStateIsNotStoredSoStampedAndCopiedChunksInitialise) {
  GenerateCustomCollider* templ = Chunk(MarkedTriangles({0.0f}), 2, 0.4f);
  ASSERT_TRUE(templ->Initialized());
  const std::string values = engine::Registry::GetValues(*templ);
  EXPECT_EQ(values.find("initialized"), std::string::npos) << values;
  EXPECT_EQ(values, R"({"maxImpulse":2.0,"friction":0.4,"breakForce":3.0,"wheelCoupling":0.4})");

  // A copy of the initialised chunk builds and registers its own table.
  Object* copy = Object::Instantiate(templ->object());
  auto* copied = copy->GetComponent<GenerateCustomCollider>();
  EXPECT_FALSE(copied->Initialized());
  copied->Initialize();
  EXPECT_NE(PhysicsController::FindCollider(copy->GetComponent<engine::MeshCollider>()->instanceId()), nullptr);
  EXPECT_EQ(PhysicsController::ColliderCount(), 2u);
}

// The template's mesh has one first-class face, while the strip has two second-class faces. A
// stamped chunk that reused the template's table would therefore show one entry of 0.01 instead of
// two entries of 1.
TEST_F(SurfaceTable, TrackBuilderStampsChunksFromAnInitialisedTemplate) {
  RegisterTrackKinds();
  // The template the segment names has been initialised itself.
  GenerateCustomCollider* templ = Chunk(MarkedTriangles({0.0f}), 1, 0.25f, 6);
  auto strip = std::make_shared<engine::Mesh>("strip");
  // Centred on x = 1 with a half width of 1, the strip runs from x = 0 to x = 2.
  AddSquare(*strip, 0, 1, 0.3f, 1);  // 2 long, second class
  Object* track = Object::Create("Track");
  auto* spline = track->AddComponent<Spline>();
  // Nodes at x = 0, 10 and 20 make a straight track 20 long, which the strip of length 2 fills
  // with ten chunks, numbered 0 to 9.
  for (int i = 0; i <= 2; ++i) {
    float x = 10.0f * static_cast<float>(i);
    spline->AddNode(std::make_shared<SplineNode>(Vec3(x, 0, 0), Vec3(x + 10.0f / 3, 0, 0)));
  }
  auto* segments = track->AddComponent<CustomSegments>();
  SplineSegment soft;
  // Both ends are included: chunks 2 and 3 get the maker and the other eight do not.
  soft.StartEndSegment = engine::Vec2i(2, 3);
  soft.StartMesh = soft.FillerMesh = soft.EndMesh = strip;
  soft.customComponents.emplace_back(templ);
  segments->segments.push_back(soft);
  auto* bender = Object::Create("Chunks", track)->AddComponent<MeshChunkBender>();
  bender->SetSource(SourceMesh::Build(strip).Translate(Vec3(0)).Rotate(engine::math::Identity()).Scale(Vec3(1)));
  // Chunks need a mesh collider to register under, so this is set before Compute builds them.
  bender->SetGenerateColliders(true);
  bender->SetInterval(spline, 0, 0);
  bender->Compute();
  for (int i = 0; i < 10; ++i) {
    Object* chunk = bender->object().FindChild(engine::Format("Chunk{0}", i));
    ASSERT_TRUE(chunk) << i;
    auto* g = chunk->GetComponent<GenerateCustomCollider>();
    ASSERT_EQ(g != nullptr, i == 2 || i == 3) << i;
    if (!g) continue;
    const CustomCollider* entry = PhysicsController::FindCollider(chunk->GetComponent<engine::MeshCollider>()->instanceId());
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->MaxImpulses, (std::vector<float>{1, 1})) << i;
    // The coupling of 0.25 and the break force of 6 are the template's values, carried over by the
    // stamping; the strip only decides the class.
    EXPECT_EQ(entry->WheelCoupling, (std::vector<float>{0.25f, 0.25f})) << i;
    EXPECT_EQ(entry->BreakForce, 6.0f) << i;
  }
  // The template chunk and the two stamped ones.
  EXPECT_EQ(PhysicsController::ColliderCount(), 3u);
  // A rebuild initialises again: nothing more is registered.
  bender->Compute();
  EXPECT_EQ(PhysicsController::ColliderCount(), 3u);
}

// The handler belongs to the process and not to one controller: the first controller adds it,
// further ones share it, and the last to go removes it. A second registration would run the
// handler twice on the same contact pairs.
TEST_F(SurfaceTable, HandlerIsInstalledOncePerProcessAndLeavesWithTheLastController) {
  auto& handlers = engine::Physics::contactModifyEvent();
  EXPECT_EQ(handlers.Count(), 0u);
  PhysicsController* first = Controller();
  EXPECT_EQ(handlers.Count(), 1u);
  // A reloaded scene: the old controller goes, a new one comes; still one registration.
  Object::DestroyImmediate(&first->object());
  EXPECT_EQ(handlers.Count(), 0u);
  PhysicsController* second = Controller();
  PhysicsController* third = Controller();
  EXPECT_EQ(handlers.Count(), 1u);
  Object::DestroyImmediate(&second->object());
  EXPECT_EQ(handlers.Count(), 1u);  // the other controller still needs it
  // An entry is put in so that the last controller's teardown has something to clear; without it
  // the final count would be zero anyway.
  PhysicsController::Registry(5, CustomCollider{});
  Object::DestroyImmediate(&third->object());
  EXPECT_EQ(handlers.Count(), 0u);
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);  // emptied at teardown
}

}  // namespace
