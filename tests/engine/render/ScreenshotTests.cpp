// The real renderer under Xvfb: known scenes drawn to an image whose sampled pixels show
// placement, handedness, overrides, globals, command lists and post effects. Colours are
// compared with a tolerance, since software drivers round differently.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

using testing::RenderFixture;

// Colour channels run from 0 to 1, so this allows a difference of about 7 steps out of 255.
constexpr float kTolerance = 0.03f;

// Fails when `actual` differs from `expected` by more than the tolerance in any channel.
::testing::AssertionResult Near(Vec4 actual, Vec4 expected, float tol = kTolerance) {
  // Only red, green and blue are compared. The alpha of the expected colours has no effect on the
  // result.
  for (int k = 0; k < 3; ++k)
    if (std::abs(actual[k] - expected[k]) > tol)
      return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                           << ") is not (" << expected.r << ", " << expected.g << ", "
                                           << expected.b << ")";
  return ::testing::AssertionSuccess();
}

// Gives each test its own windowed scene. A test sets up cameras and objects, calls Frame and then
// samples the image, either at a fraction of its size or at a projected world point.
class Screenshot : public ::testing::Test {
 protected:
  Screenshot() : scene_(testing::WindowOptions()) {}
  // The fixture is already built when this runs. A fatal failure in SetUp skips the test body, so
  // no test goes on to read pixels from a headless renderer.
  void SetUp() override { ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb"; }

  // Renders one frame and returns the image.
  TexturePtr Frame() {
    // The read must follow the step, since the step is what draws the frame.
    scene_.runner().Step();
    TexturePtr image = Graphics::ReadScreen();
    EXPECT_TRUE(image);
    return image;
  }
  // Takes fractions of the image size with y counted upwards: (0.5, 0.5) in a 320 by 240 image is
  // pixel (160, 120). Fractions must stay below 1, because 1 would give a column or row just past
  // the last one.
  Vec4 At(const TexturePtr& image, float fx, float fy) {
    return image->GetPixel(static_cast<int>(fx * image->width()), static_cast<int>(fy * image->height()));
  }

  RenderFixture scene_;
  // Dark grey differs from every colour the scenes draw, so a background sample cannot be mistaken
  // for geometry or for an image left black.
  const Vec4 background_{0.1f, 0.1f, 0.1f, 1};
};

TEST_F(Screenshot, ObjectAtPlusXAppearsRightOfCentreForCameraLookingAlongPlusZ) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  scene_.AddBox("Right", Vec3(3, 0, 0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)));
  scene_.AddBox("Up", Vec3(0, 3, 0), RenderFixture::Unlit(Vec4(0, 1, 0, 1)));
  TexturePtr image = Frame();
  ASSERT_TRUE(image);
  // Where the projection puts each box, from the same camera maths the game uses.
  Vec3 right = cam->WorldToScreenPoint(Vec3(3, 0, 0));
  Vec3 up = cam->WorldToScreenPoint(Vec3(0, 3, 0));
  // These two checks fix the meaning of the projected point, with x growing to the right and y
  // upwards. Without them a projection and a renderer mirrored in the same way would agree with
  // each other and pass.
  EXPECT_GT(right.x, image->width() * 0.5f);
  EXPECT_GT(up.y, image->height() * 0.5f);
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y)), Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(up.x), static_cast<int>(up.y)), Vec4(0, 1, 0, 1)));
  // The mirrored spots hold nothing.
  EXPECT_TRUE(Near(image->GetPixel(image->width() - static_cast<int>(right.x), static_cast<int>(right.y)), background_));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(up.x), image->height() - static_cast<int>(up.y)), background_));
  image->SavePng(TEST_OUTPUT_DIR "/handedness.png");
}

TEST_F(Screenshot, PerRendererColourOverrideChangesOnlyThatRenderer) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  auto shared = RenderFixture::Unlit(Vec4(1, 0, 0, 1));
  scene_.AddBox("Plain", Vec3(-2, 0, 0), shared);
  MeshRenderer* tinted = scene_.AddBox("Tinted", Vec3(2, 0, 0), shared);
  // Both boxes use the same material object, so the green must be stored with the renderer. The
  // last check reads the material again to show that it kept its red.
  tinted->SetOverrideColor("_Color", Vec4(0, 1, 0, 1));
  TexturePtr image = Frame();
  Vec3 left = cam->WorldToScreenPoint(Vec3(-2, 0, 0)), right = cam->WorldToScreenPoint(Vec3(2, 0, 0));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(left.x), static_cast<int>(left.y)), Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y)), Vec4(0, 1, 0, 1)));
  EXPECT_EQ(shared->GetColor("_Color"), Vec4(1, 0, 0, 1));
}

TEST_F(Screenshot, GlobalShaderValueIsReadByAMaterialThatDoesNotSetIt) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  // The material gets no tint of its own, which leaves the global value as the one to use. Scale 3
  // makes the box cover the centre pixel.
  scene_.AddBox("Sky", Vec3(0), Material::Create("Test/GlobalTint"), Vec3(3));
  Shader::SetGlobalColor("_TestTint", Vec4(0, 0, 1, 1));
  TexturePtr image = Frame();
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), Vec4(0, 0, 1, 1)));
  // The second colour shows that globals are read again for each frame and not fixed when the
  // material is first drawn.
  Shader::SetGlobalColor("_TestTint", Vec4(1, 1, 0, 1));
  image = Frame();
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), Vec4(1, 1, 0, 1)));
}

TEST_F(Screenshot, CommandListDrawsBeforeOpaqueGeometryWithTheRenderersOverrides) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  MeshRenderer* box =
      scene_.AddMesh("Outlined", primitives::Sphere(), Vec3(0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)), Vec3(2));
  box->SetOverrideColor("_ColorOut", Vec4(0, 0, 1, 1));
  // The width is in the mesh's own units: radius 0.5 plus 0.3 is 0.8, and the object's scale of 2
  // makes that 1.6 in the world.
  box->SetOverrideFloat("_OutWidth", 0.3f);
  auto list = std::make_shared<CommandList>("Outline Buffer");
  // The list names the renderer and a different material. The rim can only come out blue and wide
  // if the renderer's overrides are applied to that material too.
  list->DrawRenderer(box, Material::Create("Test/Inflate"), 0);
  cam->AddCommandList(CameraStage::BeforeOpaque, list);
  TexturePtr image = Frame();
  // The sphere (radius 1) covers the centre, drawn after its inflated copy (radius 1.6), which
  // shows as a rim; drawn after the sphere, the copy would cover it.
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), Vec4(1, 0, 0, 1)));
  // 1.3 lies between the sphere's radius of 1 and the copy's 1.6, so only the copy covers this
  // point. The later sample at 1.9 is beyond both.
  Vec3 rim = cam->WorldToScreenPoint(Vec3(0, 1.3f, 0));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(rim.x), static_cast<int>(rim.y)), Vec4(0, 0, 1, 1)));
  Vec3 outside = cam->WorldToScreenPoint(Vec3(0, 1.9f, 0));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(outside.x), static_cast<int>(outside.y)), background_));
  image->SavePng(TEST_OUTPUT_DIR "/command-list.png");
}

TEST_F(Screenshot, CommandListRunsEveryPassOfItsMaterialWithStencil) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  MeshRenderer* ball =
      scene_.AddMesh("Ball", primitives::Sphere(), Vec3(0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)), Vec3(2));
  // With the ball itself hidden, anything seen comes from the command list. This also shows that a
  // list can draw a renderer that is not visible.
  ball->SetVisible(false);  // only the command list draws it
  ball->SetOverrideColor("_ColorOut", Vec4(0, 0, 1, 1));
  ball->SetOverrideFloat("_OutWidth", 0.3f);
  auto list = std::make_shared<CommandList>("Outline Buffer");
  list->DrawRenderer(ball, Material::Create("Test/StencilOutline"), 0);
  cam->AddCommandList(CameraStage::BeforeOpaque, list);
  TexturePtr image = Frame();
  image->SavePng(TEST_OUTPUT_DIR "/stencil.png");
  // The centre lies inside the inflated copy, so it would be blue if the first pass did not run or
  // its stencil mark were ignored.
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), background_));  // masked by the first pass
  Vec3 rim = cam->WorldToScreenPoint(Vec3(0, 1.3f, 0));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(rim.x), static_cast<int>(rim.y)), Vec4(0, 0, 1, 1)));
}

TEST_F(Screenshot, SkyboxFillsTheViewBehindTheGeometryByViewDirection) {
  Camera* cam = scene_.AddCamera();
  cam->clearMode = ClearMode::Skybox;
  cam->skybox = Material::Create("Test/SkyUp");
  cam->transform().SetEulerAngles(Vec3(-20, 0, 0));  // looking 20 degrees up
  // From a distance of 10, a ray 20 degrees up reaches a height of 10 * tan(20°), about 3.64, so a
  // box at 3.6 sits in the centre of the view.
  scene_.AddBox("Box", Vec3(0, 3.6f, 0), RenderFixture::Unlit(Vec4(0, 0, 1, 1)));
  TexturePtr image = Frame();
  image->SavePng(TEST_OUTPUT_DIR "/skybox.png");
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), Vec4(0, 0, 1, 1)));  // geometry over the sky
  EXPECT_TRUE(Near(At(image, 0.1f, 0.9f), Vec4(0, 1, 0, 1)));  // rising rays
  EXPECT_TRUE(Near(At(image, 0.9f, 0.6f), Vec4(0, 1, 0, 1)));
  // The horizon lies 20 degrees below the centre: under it the rays fall.
  Vec3 horizon = cam->WorldToScreenPoint(cam->transform().position() + Vec3(0, 0, 100));
  // A quarter of the way across keeps clear of the box. Four pixels either side of the horizon
  // avoid the row where the colour changes.
  EXPECT_TRUE(Near(image->GetPixel(image->width() / 4, static_cast<int>(horizon.y) - 4), Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(image->GetPixel(image->width() / 4, static_cast<int>(horizon.y) + 4), Vec4(0, 1, 0, 1)));
}

TEST_F(Screenshot, IncludedFunctionsAndUniformsDrawLikeTheirOwn) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  scene_.AddBox("Shared", Vec3(0), Material::Create("Test/UsesShared"), Vec3(3));
  // This frame must come before the global is set, since it checks the default value declared in
  // the include.
  EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Vec4(0, 1, 0, 1)));  // the include's default tint
  Shader::SetGlobalColor("_SharedTint", Vec4(1, 0, 1, 1));
  EXPECT_TRUE(Near(At(Frame(), 0.5f, 0.5f), Vec4(1, 0, 1, 1)));
}

TEST_F(Screenshot, PostEffectReceivesTheImageAndInvertsIt) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  scene_.AddBox("Box", Vec3(0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)), Vec3(2));
  auto invert = Material::Create("Test/Invert");
  int calls = 0;
  // The hook captures locals by reference, so it may only run while this test's variables are
  // alive. It does so inside Frame below.
  cam->onRenderImage.Add([&](Camera&, const TexturePtr& source) {
    ++calls;
    invert->SetTexture("_MainTex", source);
    // The hook has to draw the result itself. The source was bound just before, so the blit reads
    // this frame's image.
    Graphics::Blit(invert);
  });
  TexturePtr image = Frame();
  // One camera and one frame mean one call.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), Vec4(0, 1, 1, 1)));
  // The corner shows the inverted background, 1 - 0.1 = 0.9 in each channel, so the effect covers
  // the whole image and not just the box.
  EXPECT_TRUE(Near(At(image, 0.05f, 0.05f), Vec4(0.9f, 0.9f, 0.9f, 1)));
  image->SavePng(TEST_OUTPUT_DIR "/inverted.png");
}

TEST_F(Screenshot, AfterRenderHookThatDrawsNothingPassesTheImageThrough) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  scene_.AddBox("Box", Vec3(0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)), Vec3(2));
  int calls = 0;
  cam->onRenderImage.Add([&calls](Camera&, const TexturePtr&) { ++calls; });  // a post effect missing its material
  TexturePtr image = Frame();
  EXPECT_EQ(calls, 1);
  // The hook runs but never blits, and the camera's image must still reach the screen unchanged.
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(At(image, 0.05f, 0.05f), background_));
}

TEST_F(Screenshot, MissingOrBrokenShaderDrawsVisibleMagentaWithOneLogLine) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  // Capture begins before the materials are created, so a message counts whether it is logged at
  // creation or at the first draw.
  LogCapture log;
  scene_.AddBox("Missing", Vec3(-2, 0, 0), Material::Create("Nowhere/Missing"), Vec3(2));
  scene_.AddBox("Broken", Vec3(2, 0, 0), Material::Create("Test/Broken"), Vec3(2));
  TexturePtr image = Frame();
  // The second frame meets the same bad shaders again, and the counts below must still be 1.
  image = Frame();
  for (float x : {-2.0f, 2.0f}) {
    // A box of scale 2 centred at z = 0 has its near face at z = -1. Projecting a point on that
    // face samples the surface the camera sees.
    Vec3 p = cam->WorldToScreenPoint(Vec3(x, 0, -1));
    EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), Vec4(1, 0, 1, 1))) << x;
  }
  EXPECT_EQ(log.Count("Nowhere/Missing"), 1);
  EXPECT_EQ(log.Count("Shader 'Test/Broken': vertex stage does not compile"), 1);
}

TEST_F(Screenshot, SubMeshWithIndicesPastItsVerticesIsSkippedWithOneLogLine) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  MeshPtr bad = primitives::Box();
  bad->subMeshes.push_back({0, 1, 5000});  // written straight into the list, unchecked
  MeshRenderer* r = scene_.AddMesh("Bad", bad, Vec3(0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)), Vec3(2));
  // Two sub-meshes need two materials. The second entry makes the renderer attempt the bad
  // sub-mesh.
  r->SetSharedMaterials({r->sharedMaterial(), r->sharedMaterial()});
  LogCapture log;
  TexturePtr image = Frame();
  // Drawn again to show that the message is logged once and not for every frame.
  image = Frame();
  EXPECT_TRUE(Near(At(image, 0.5f, 0.5f), Vec4(1, 0, 0, 1)));  // the good sub-mesh still draws
  EXPECT_EQ(log.Count("Mesh 'Box': a sub-mesh has indices past"), 1);
}

TEST_F(Screenshot, LineParticlesAndTextDrawWhereTheyAre) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  auto* line = Object::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(-4, -2, 0), Vec3(4, -2, 0)});
  line->SetWidth(0.4f);
  line->SetColor(Vec4(0, 1, 0, 1));
  auto* fx = Object::Create("Fx")->AddComponent<ParticleSystem>();
  fx->transform().SetPosition(Vec3(-3, 2, 0));
  // No rate and no speed leave exactly one particle, sitting at its object's position when the
  // frame is drawn.
  fx->rateOverTime = 0;
  fx->startSpeed = 0;
  fx->startSize = 1;
  fx->startColor = Vec4(1, 0, 0, 1);
  fx->Emit(1);
  Object* labelObject = Object::Create("Label");
  labelObject->transform().SetPosition(Vec3(2, 2, 0));
  auto* label = labelObject->AddComponent<TextLabel>();
  label->SetText("HH");
  label->SetFontSize(2);
  label->SetColor(Vec4(1, 1, 0, 1));
  TexturePtr image = Frame();
  image->SavePng(TEST_OUTPUT_DIR "/kinds.png");
  auto pixel = [&](Vec3 w) {
    Vec3 p = cam->WorldToScreenPoint(w);
    return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_TRUE(Near(pixel(Vec3(0, -2, 0)), Vec4(0, 1, 0, 1)));
  // The line is 0.4 wide around y = -2 and so ends at -2.2. A sample at -2.5 is just outside it.
  EXPECT_TRUE(Near(pixel(Vec3(0, -2.5f, 0)), background_));
  EXPECT_TRUE(Near(pixel(Vec3(-3, 2, 0)), Vec4(1, 0, 0, 1)));
  // Somewhere in the label's box is yellow ink; outside it there is none.
  Bounds b = label->worldBounds();
  Vec3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
  int ink = 0;
  // Glyph shapes depend on the font, so no single pixel is sure to be inked. Counting yellow
  // pixels over the label's projected bounds avoids that, and the wider tolerance accepts pixels
  // close to full yellow.
  for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
    for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x)
      if (Near(image->GetPixel(x, y), Vec4(1, 1, 0, 1), 0.1f)) ++ink;
  EXPECT_GT(ink, 20);
  EXPECT_TRUE(Near(pixel(Vec3(2, 0, 0)), background_));
}

TEST_F(Screenshot, CamerasDrawInDepthOrderWithTheirMasksClearsAndViewports) {
  Camera* world = scene_.AddCamera(Vec3(0, 0, -10), "World");
  world->backgroundColor = background_;
  // Every layer except 8. The overlay camera takes only layer 8, so no object is drawn by both.
  world->cullingMask = ~(1u << 8);
  Camera* overlay = scene_.AddCamera(Vec3(0, 0, -10), "Overlay");
  overlay->depth = 1;
  // Keeps the colours drawn by the world camera and clears only the depth.
  overlay->clearMode = ClearMode::DepthOnly;
  overlay->cullingMask = 1u << 8;
  Camera* corner = scene_.AddCamera(Vec3(0, 0, -10), "Corner");
  corner->depth = 2;
  // A quarter of 320 by 240 is an 80 by 60 pixel area at the lower left. The sample at (0.1, 0.1)
  // is pixel (32, 24), inside it.
  corner->viewportRect = Vec4(0, 0, 0.25f, 0.25f);
  corner->backgroundColor = Vec4(0, 0, 1, 1);
  // An empty mask draws no objects, so this camera's area shows its clear colour alone. The sample
  // at the lower right then proves that the clear stayed inside the viewport.
  corner->cullingMask = 0;
  scene_.AddBox("Solid", Vec3(-2, 0, 0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)), Vec3(2));
  // Behind the solid box from the camera and overlapping it, but drawn by the overlay camera
  // after a depth clear, so it lands on top.
  scene_.AddBox("Gizmo", Vec3(-1, 0, 2), RenderFixture::Unlit(Vec4(0, 1, 0, 1)), Vec3(2))->object().SetLayer(8);
  scene_.AddBox("Behind", Vec3(2, 0, -1), RenderFixture::Unlit(Vec4(1, 1, 1, 1)), Vec3(1))->object().SetLayer(8);
  TexturePtr image = Frame();
  // On the solid box's near face, and the same ray meets the green box behind it: at z = 1 it has
  // moved out to x = -1.2 * 11 / 9, about -1.47, which is within the green box's -2 to 0.
  Vec3 overlap = world->WorldToScreenPoint(Vec3(-1.2f, 0, -1));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(overlap.x), static_cast<int>(overlap.y)), Vec4(0, 1, 0, 1)));
  // Here the ray reaches x = -2.8 * 11 / 9, about -3.4, at z = 1 and misses the green box, so red
  // must remain visible after the overlay camera has drawn.
  Vec3 solidOnly = world->WorldToScreenPoint(Vec3(-2.8f, 0.5f, -1));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(solidOnly.x), static_cast<int>(solidOnly.y)), Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(At(image, 0.1f, 0.1f), Vec4(0, 0, 1, 1)));  // the corner camera's own clear
  EXPECT_TRUE(Near(At(image, 0.9f, 0.1f), background_));
  // The lists are kept per camera: one object outside layer 8 for the world camera and two on it
  // for the overlay.
  EXPECT_EQ(Graphics::LastDrawList(*world)->opaque.size(), 1u);
  EXPECT_EQ(Graphics::LastDrawList(*overlay)->opaque.size(), 2u);
}

TEST_F(Screenshot, MirroredObjectKeepsItsFrontFaces) {
  Camera* cam = scene_.AddCamera();
  cam->backgroundColor = background_;
  // One negative scale factor reverses the winding of every triangle on screen, so the renderer
  // has to swap which side counts as the front.
  scene_.AddBox("Mirrored", Vec3(-2, 0, 0), RenderFixture::Unlit(Vec4(1, 0, 0, 1)), Vec3(-2, 2, 2));
  // The quad is flat, so a z scale of -1 leaves its outline where it was. Only the side it faces
  // changes, which makes culling the one reason for it to vanish.
  scene_.AddMesh("MirroredQuad", primitives::Quad(), Vec3(2, 0, 0), RenderFixture::Unlit(Vec4(0, 1, 0, 1)), Vec3(2, 2, -1));
  TexturePtr image = Frame();
  Vec3 box = cam->WorldToScreenPoint(Vec3(-2, 0, -1));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(box.x), static_cast<int>(box.y)), Vec4(1, 0, 0, 1)));
  // Mirrored along z, the quad turns its back to the camera and is culled.
  Vec3 quad = cam->WorldToScreenPoint(Vec3(2, 0, 0));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(quad.x), static_cast<int>(quad.y)), background_));
}

// One scene, culled and listed by the shared code for each back end.
std::vector<std::string> SceneDrawList(testing::RenderFixture& s) {
  Camera* cam = s.AddCamera(Vec3(0, 2, -12));
  cam->transform().SetEulerAngles(Vec3(10, 0, 0));
  auto solid = RenderFixture::Unlit(Vec4(1));
  auto glass = Material::Create("Unlit/Transparent");
  // Thirteen boxes run diagonally from x = -12, z = -6 to x = 12, z = 6. Odd numbers, negative
  // ones included, are solid and even ones are glass, so both the opaque and the transparent list
  // get entries.
  for (int i = -6; i <= 6; ++i) s.AddBox(("Box " + std::to_string(i)).c_str(), Vec3(i * 2.0f, 0, i), i % 2 ? solid : glass);
  // The camera stands at z = -12 and faces forward, so this box must be culled.
  s.AddBox("Behind", Vec3(0, 0, -30), solid);
  s.runner().Step();
  std::vector<std::string> out;
  const DrawList* d = Graphics::LastDrawList(*cam);
  // The three lists are joined in a fixed order, so the comparison covers the sorting within each
  // list as well as which items were kept.
  for (const auto* part : {&d->beforeOpaque, &d->opaque, &d->transparent})
    for (const DrawItem& item : *part)
      out.push_back(item.renderer->object().name() + "/" + std::to_string(item.subMesh) + "/" + item.material->name);
  return out;
}

TEST(DrawList, OneSceneGivesTheSameDrawListOnBothBackEnds) {
  std::vector<std::string> gl, null;
  {
    // The inner scope destroys this runtime before the headless one is created.
    RenderFixture s(testing::WindowOptions());
    ASSERT_FALSE(Graphics::isHeadless());
    Vec2i size(Graphics::screenWidth(), Graphics::screenHeight());
    gl = SceneDrawList(s);
    // The screen's shape decides what falls outside the view, so the headless run is given the
    // window's size. With a different aspect ratio the two lists could differ for that reason
    // alone.
    Graphics::SetScreenSize(size.x, size.y);
  }
  {
    RenderFixture s;
    null = SceneDrawList(s);
  }
  // Sets the size again after the comparison runs, so the 320 by 240 used here does not carry over
  // to later tests.
  Graphics::SetScreenSize(1280, 720);
  // Two empty or unculled lists would also be equal. The bounds make sure that some boxes were
  // drawn and that at least one of the thirteen was culled.
  EXPECT_GT(gl.size(), 4u);
  EXPECT_LT(gl.size(), 13u);  // some boxes fall outside the view
  EXPECT_EQ(gl, null);
}

}  // namespace
}  // namespace engine
