/*
 * Tests the renderer kinds other than the plain mesh renderer: skinned meshes, lines, text labels
 * and particle systems. Most checks read the generated mesh, bounds or particle list directly, so
 * no pixels are needed and the default headless options suffice. Tests that depend on time set a
 * fixed delta and step the runner, which makes particle counts predictable.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

using testing::RenderFixture;

// Adds one shape that lifts every vertex by 2, so a weight w should move the whole quad up by 2 *
// w / 100.
MeshPtr QuadWithShape() {
  MeshPtr m = primitives::Quad();
  BlendShape up{"Up", std::vector<Vec3>(m->vertexCount(), Vec3(0, 2, 0)), {}};
  m->blendShapes.push_back(up);
  return m;
}

TEST(SkinnedMeshRenderer, BlendShapeWeightsFrom0To100MoveVerticesAndBounds) {
  RenderFixture s;
  auto* r = Object::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
  r->SetSharedMesh(QuadWithShape());
  EXPECT_EQ(r->drawMesh(), r->sharedMesh().get());  // no weight: the mesh itself
  r->SetBlendShapeWeight(0, 50);
  // Weight 50 applies half of the delta of 2, so a corner at y = -0.5 moves up by 1 to 0.5.
  EXPECT_NEAR(r->drawMesh()->positions[0].y, -0.5f + 1, 1e-5f);
  // Weights are clamped to 100. At full weight the quad's centre moves from y = 0 to y = 2, and
  // the bounds must follow.
  r->SetBlendShapeWeight(0, 250);
  EXPECT_EQ(r->GetBlendShapeWeight(0), 100);
  EXPECT_NEAR(r->drawMesh()->bounds().center.y, 2, 1e-5f);
  r->SetBlendShapeWeight(7, 10);  // no such shape
  EXPECT_EQ(r->GetBlendShapeWeight(7), 0);
  // Swapping the mesh at run time draws the new one.
  MeshPtr box = primitives::Box();
  r->SetSharedMesh(box);
  EXPECT_EQ(r->drawMesh(), box.get());
}

TEST(Renderer, EveryKindReportsWorldBoundsAroundWhatItDraws) {
  RenderFixture s;
  s.AddCamera();
  Object* o = Object::Create("Holder");
  o->transform().SetPosition(Vec3(5, 0, 0));

  auto* line = Object::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(0, 0, 0), Vec3(4, 2, 0)});
  line->SetWidth(0.5f);
  // The bounds reach half the width beyond the end points: 0 - 0.25 on the left and 2 + 0.25 at
  // the top.
  Bounds lb = line->worldBounds();
  EXPECT_NEAR(lb.min().x, -0.25f, 1e-5f);
  EXPECT_NEAR(lb.max().y, 2.25f, 1e-5f);

  auto* text = o->AddComponent<TextLabel>();
  text->SetText("12");
  Bounds tb = text->worldBounds();
  EXPECT_NEAR(tb.center.x, 5, 0.1f);  // centred on its object
  EXPECT_GT(tb.extents.x, 0.2f);

  auto* skin = Object::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(primitives::Box(Vec3(2)));
  skin->transform().SetPosition(Vec3(0, 3, 0));
  // Bounds hold a centre and half sizes, so a box 2 units wide has extents of 1.
  EXPECT_EQ(skin->worldBounds(), (Bounds{Vec3(0, 3, 0), Vec3(1)}));

  auto* fx = Object::Create("Fx")->AddComponent<ParticleSystem>();
  // With no rate and no speed, only the three emitted particles exist and they stay at the origin.
  // Size 2 then gives extents of 1.
  fx->rateOverTime = 0;
  fx->startSpeed = 0;
  fx->startSize = 2;
  fx->Emit(3);
  EXPECT_EQ(fx->worldBounds(), (Bounds{Vec3(0), Vec3(1)}));
  // The draw list is built while a frame runs, so a step must come before it is read.
  s.runner().Step();
  const DrawList* d = Graphics::LastDrawList(*Camera::main());
  EXPECT_EQ(d->transparent.size(), 3u);  // line, text and particles blend
  EXPECT_EQ(d->opaque.size(), 1u);
}

TEST(ParticleSystem, EmitsAtItsRatePlusBurstsAndFinishesLiveParticlesAfterStop) {
  RenderFixture s;
  Object* root = Object::Create("Confetti");
  auto* fx = root->AddComponent<ParticleSystem>();
  fx->rateOverTime = 10;
  fx->bursts = {{0.5f, 7}};
  fx->startLifetime = 2;
  fx->duration = 5;
  auto* child = Object::Create("Sparks", root)->AddComponent<ParticleSystem>();
  child->rateOverTime = 20;
  child->startLifetime = 0.5f;
  s.runner().SetDelta(0.05f);
  s.runner().StepSeconds(1);
  EXPECT_TRUE(fx->isPlaying());
  // After one second the rate has given 10 particles and the burst at 0.5 s another 7. They live
  // for 2 s, so none has died yet. The tolerance of 1 allows for rounding at a step boundary.
  EXPECT_NEAR(fx->particleCount(), 10 + 7, 1);
  EXPECT_NEAR(child->particleCount(), 10, 1);  // 20/s living 0.5 s

  // Passing true stops the child system as well.
  fx->Stop(true);
  EXPECT_FALSE(child->isEmitting());
  s.runner().StepSeconds(1);
  EXPECT_TRUE(fx->isPlaying());  // emitting stopped, live particles finish
  // The child's particles live only 0.5 s, so they are gone a second after the stop, while the
  // parent's last ones have about another second left.
  EXPECT_FALSE(child->isPlaying());
  // This brings the time since the stop to 2.1 s, just past the parent's lifetime of 2 s.
  s.runner().StepSeconds(1.1f);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
  fx->Play();
  EXPECT_TRUE(fx->isEmitting() && child->isEmitting());
}

TEST(ParticleSystem, NonLoopingSystemStopsEmittingAfterItsDurationAndGravityPullsDown) {
  RenderFixture s;
  auto* fx = Object::Create("Poof")->AddComponent<ParticleSystem>();
  fx->looping = false;
  fx->duration = 0.5f;
  fx->rateOverTime = 0;
  fx->bursts = {{0, 5}};
  fx->startSpeed = 0;
  fx->gravityModifier = 1;
  fx->startLifetime = 3;
  s.runner().SetDelta(0.1f);
  s.runner().Step();
  EXPECT_EQ(fx->particleCount(), 5);
  s.runner().StepSeconds(1);
  EXPECT_FALSE(fx->isEmitting());
  // The duration of 0.5 s is over but the lifetime is 3 s, so emission has ended while all five
  // particles remain. A repeated burst would show here as ten.
  EXPECT_EQ(fx->particleCount(), 5);
  // The formula gives a fall of about 5.9 units. The bound of 4 leaves room for the error of
  // stepping at 0.1 s.
  EXPECT_LT(fx->particles()[0].position.y, -4);  // about ½·9.81·1.1²
}

TEST(ParticleSystem, ShapeRotationAimsTheConeInTheObjectsFrame) {
  RenderFixture s;
  struct Case {
    Vec3 objectEuler, shapeRotation, along;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}},     // the cone's own axis: +y
      {{0, 0, 0}, {90, 0, 0}, {0, 0, 1}},    // turned onto the object's forward axis
      {{0, 90, 0}, {90, 0, 0}, {1, 0, 0}},   // and with the object: its forward is world +x
      {{0, 0, 90}, {0, 0, 0}, {-1, 0, 0}},   // without a shape turn the object's up leads
  };
  for (const Case& c : cases) {
    auto* fx = Object::Create("Jet")->AddComponent<ParticleSystem>();
    fx->transform().SetEulerAngles(c.objectEuler);
    fx->shapeRotation = c.shapeRotation;
    // A cone of zero angle leaves no random spread, so each particle's velocity can be compared
    // with an exact direction.
    fx->coneAngle = 0;
    fx->startSpeed = 2;
    fx->Emit(3);
    // The shape rotation applies first and the object's rotation second. In the third case the 90
    // degree pitch turns +y to +z, and the object's yaw then turns +z to +x.
    for (const auto& p : fx->particles()) EXPECT_NEAR(glm::distance(p.velocity, c.along * 2.0f), 0, 1e-4f);
    // Removes this case's object before the next one is created.
    Object::DestroyImmediate(&fx->object());
  }
}

TEST(ParticleSystem, SpawnedCopyPlaysAndDestroysItsObjectWhenFinished) {
  RenderFixture s;
  auto tmpl = Object::CreateDetached("Poof");
  auto* fx = tmpl->AddComponent<ParticleSystem>();
  fx->looping = false;
  fx->duration = 0.2f;
  fx->rateOverTime = 0;
  fx->bursts = {{0, 4}};
  fx->startLifetime = 0.3f;
  fx->destroyWhenFinished = true;
  // The handle tests false once its object is destroyed, so the end of the copy can be checked
  // without touching a dead object.
  Ref<Object> copy = Object::Instantiate(*tmpl);
  s.runner().SetDelta(0.05f);
  s.runner().Step();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 4);
  // Emission ends at 0.2 s and the particles die at 0.3 s, so this passes both conditions for the
  // copy to destroy itself.
  s.runner().StepSeconds(0.5f);
  EXPECT_FALSE(copy);
  EXPECT_EQ(fx->particleCount(), 0);  // the template itself never runs
}

TEST(TextLabel, LaysOutOneQuadPerVisibleGlyphAndShowsMalformedUtf8AsQuestionMarks) {
  RenderFixture s;
  auto* label = Object::Create("Label")->AddComponent<TextLabel>();
  label->SetText("A B");
  const Mesh* m = label->drawMesh();
  ASSERT_TRUE(m);
  // Two visible glyphs with four vertices each make 8.
  EXPECT_EQ(m->positions.size(), 8u);  // the space has no quad
  EXPECT_NEAR(m->bounds().center.x, 0, 0.05f);
  EXPECT_LE(m->bounds().size().y, label->fontSize() * 1.01f);
  // The two bytes are bad in different ways, yet each becomes one question mark: again two quads
  // and 8 vertices.
  label->SetText(std::string("\xff") + "\xC3");  // a stray byte and a cut sequence
  EXPECT_EQ(label->drawMesh()->positions.size(), 8u);
  label->SetText("");
  // Empty text gives no mesh at all rather than an empty one, so callers must check for null.
  EXPECT_EQ(label->drawMesh(), nullptr);
  EXPECT_GT(FontAtlas::Shared().texture()->width(), 0);
}

TEST(LineRenderer, RibbonFacesTheCamera) {
  RenderFixture s;
  Camera* cam = s.AddCamera(Vec3(0, 0, -10));
  auto* line = Object::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(-1, 0, 0), Vec3(1, 0, 0)});
  line->SetWidth(0.2f);
  // The ribbon's shape depends on the viewer, so it has to be built for this camera before the
  // mesh is read.
  line->PrepareForCamera(*cam);
  const Mesh* m = line->drawMesh();
  // Each of the two points becomes a pair of vertices, one on either side of the line. Vertices 0
  // and 1 are the pair at the first point.
  ASSERT_EQ(m->positions.size(), 4u);
  // Seen from -z the ribbon spreads along y, not along the view direction.
  EXPECT_NEAR(std::abs(m->positions[0].y - m->positions[1].y), 0.2f, 1e-5f);
  EXPECT_NEAR(m->positions[0].z, m->positions[1].z, 1e-5f);
}

}  // namespace
}  // namespace engine
