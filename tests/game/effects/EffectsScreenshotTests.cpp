// The visual effects drawn by the real renderer under Xvfb: pulsing outlines around vehicle
// parts, the colour grading and vignette on and off, and the sky gradient and height fog of the
// sample level. Each test writes its images beside the test binary; pixels are sampled with a
// tolerance, since software drivers round differently.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OutlineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SharedAssets.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Primitives.h"
#include "game/effects/FogController.h"
#include "game/effects/FogSettings.h"
#include "game/effects/QorPostProcessing.h"
#include "game/levels/track/TrackKinds.h"
#include "game/GameKinds.h"

using namespace engine;

namespace {

float Distance(Vec4 a, Vec4 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

::testing::AssertionResult Near(Vec4 actual, Vec4 expected, float tol = 0.04f) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(actual[k] - expected[k]) > tol)
      return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                           << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ")";
  return ::testing::AssertionSuccess();
}

Vec4 At(const TexturePtr& image, const Camera& cam, Vec3 world) {
  Vec3 p = cam.WorldToScreenPoint(world);
  return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

TexturePtr Frame(HeadlessRunner& runner, int frames = 1) {
  runner.Step(frames);
  TexturePtr image = Graphics::ReadScreen();
  EXPECT_TRUE(image);
  return image;
}

TEST(EffectsScreenshot, OutlinedPartsShowOnePulsingRimAroundTheirShapeOnlyWhileSwitchedOn) {
  effectstest::OutlineScene s(engine::testing::WindowOptions());
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  Camera* cam = s.camera;
  cam->projection = ProjectionType::Orthographic;
  cam->orthographicSize = 2;
  const Vec4 sky(0.55f, 0.72f, 0.86f, 1);
  cam->backgroundColor = sky;
  const Vec4 rim(1, 0.55f, 0, 1);
  s.system->Color = rim;
  s.system->Speed = 2 * std::numbers::pi_v<float>;  // one pulse a second
  s.system->Amplitude = 0.2f;
  // A frame of three touching boxes (scale mode) with a wheel below it (normal mode).
  const float cell = 1.1f;
  for (int x = -1; x <= 1; ++x) {
    OutlineObj* box = s.AddOutlined("Frame", Vec3(x * cell, 0.4f, 0), Vec3(cell), Vec4(0.75f, 0.5f, 0.25f, 1));
    box->SetEnabled(false);
    box->useScaleShader = true;
    box->outlineWidth = 1.15f;
    box->SetEnabled(true);
  }
  auto wheelMaterial = Material::Create("Lit");
  wheelMaterial->SetColor("_Color", Vec4(0.2f, 0.2f, 0.22f, 1));
  MeshRenderer* wheelRenderer = s.scene().AddMesh("Wheel", primitives::Sphere(), Vec3(0, -0.85f, 0), wheelMaterial, Vec3(1.1f));
  auto* wheel = wheelRenderer->object().AddComponent<OutlineObj>();
  wheel->SetEnabled(false);
  wheel->outlineWidth = 4;  // 4 to 12 hundredths of a unit
  wheel->SetEnabled(true);
  s.runner().SetDelta(0.25f);

  const float top = 0.4f + cell / 2;  // the frame's upper edge
  OutlineSystem::Disable = false;
  TexturePtr wide = Frame(s.runner());  // t = 0.25: the widest point of the pulse
  ASSERT_FLOAT_EQ(Time::time(), 0.25f);
  wide->SavePng(TEST_OUTPUT_DIR "/outline_wide.png");
  EXPECT_TRUE(Near(At(wide, *cam, {0, top + 0.04f, 0}), rim));
  EXPECT_TRUE(Near(At(wide, *cam, {0, top + 0.17f, 0}), rim));   // inside the wide rim only
  EXPECT_TRUE(Near(At(wide, *cam, {0, top + 0.35f, 0}), sky));   // beyond it
  EXPECT_TRUE(Near(At(wide, *cam, {-1.5f * cell - 0.04f, 0.4f, 0}), rim));  // the left end
  // Touching boxes read as one shape: no rim where they meet, the boxes keep their colour.
  Vec4 seam = At(wide, *cam, {cell / 2, 0.4f, 0});
  EXPECT_GT(Distance(seam, rim), 0.5f);
  EXPECT_GT(seam.r, seam.b + 0.15f);
  EXPECT_TRUE(Near(At(wide, *cam, {0, -0.85f - 0.55f - 0.04f, 0}), rim));  // under the wheel

  Frame(s.runner());
  TexturePtr narrow = Frame(s.runner());  // t = 0.75: the narrowest
  ASSERT_FLOAT_EQ(Time::time(), 0.75f);
  narrow->SavePng(TEST_OUTPUT_DIR "/outline_narrow.png");
  EXPECT_TRUE(Near(At(narrow, *cam, {0, top + 0.04f, 0}), rim));
  EXPECT_TRUE(Near(At(narrow, *cam, {0, top + 0.17f, 0}), sky));

  // The clear pass leaves the stencil as the camera cleared it: a later draw that needs a
  // clear stencil covers the outlined parts too.
  auto veil = Material::Create("Test/WhereStencilClear");
  veil->SetColor("_Color", Vec4(0.1f, 0.9f, 0.4f, 1));
  MeshRenderer* cover = s.scene().AddMesh("Veil", primitives::Quad(Vec2(3)), Vec3(0, 0.4f, -1), veil);
  TexturePtr veiled = Frame(s.runner());
  EXPECT_TRUE(Near(At(veiled, *cam, {0, 0.4f, 0}), Vec4(0.1f, 0.9f, 0.4f, 1)));
  EXPECT_TRUE(Near(At(veiled, *cam, {-cell, 0.4f, 0}), Vec4(0.1f, 0.9f, 0.4f, 1)));
  Object::DestroyImmediate(&cover->object());

  OutlineSystem::Disable = true;
  TexturePtr off = Frame(s.runner());
  off->SavePng(TEST_OUTPUT_DIR "/outline_off.png");
  EXPECT_TRUE(Near(At(off, *cam, {0, top + 0.04f, 0}), sky));
  EXPECT_TRUE(Near(At(off, *cam, {0, -0.85f - 0.55f - 0.04f, 0}), sky));
  EXPECT_TRUE(Near(At(off, *cam, {0, 0.4f, 0}), At(wide, *cam, {0, 0.4f, 0})));  // the parts themselves unchanged
}

// The grading pass on a test card: four colour patches and a grey floor.
struct Grading : ::testing::Test {
  engine::testing::RenderFixture scene{engine::testing::WindowOptions()};
  Camera* cam = nullptr;
  QorPostProcessing* effect = nullptr;
  const Vec4 background{0.5f, 0.62f, 0.75f, 1};
  const Vec4 patches[4] = {{0.9f, 0.3f, 0.2f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.25f, 0.45f, 0.95f, 1}, {0.95f, 0.85f, 0.3f, 1}};

  void SetUp() override {
    ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
    RegisterEffectsKinds();
    cam = scene.AddCamera();
    cam->backgroundColor = background;
    for (int i = 0; i < 4; ++i)
      scene.AddBox("Patch", Vec3((i % 2) * 3.0f - 1.5f, (i / 2) * 2.6f - 1.3f, 0), engine::testing::RenderFixture::Unlit(patches[i]),
                   Vec3(2.6f, 2.2f, 0.5f));
    effect = cam->object().AddComponent<QorPostProcessing>();
    effect->SetEnabled(false);
    effect->_lutMat = SharedAssets<Material>::Load("materials/effects/ScreenGrading");
    ASSERT_TRUE(effect->_lutMat);
  }
  Vec4 Pixel(const TexturePtr& image, float fx, float fy) {
    return image->GetPixel(static_cast<int>(fx * image->width()), static_cast<int>(fy * image->height()));
  }
};

// The grading of one colour as the effect shader does it, before the vignette.
Vec4 Graded(Vec4 c, float brightness, float saturation, float contrast) {
  Vec3 v = Vec3(c) * brightness;
  float grey = glm::dot(v, Vec3(0.2126f, 0.7152f, 0.0722f));
  v = glm::mix(Vec3(grey), v, saturation);
  v = (v - 0.5f) * contrast + 0.5f;
  return Vec4(glm::clamp(v, 0.0f, 1.0f), 1);
}

TEST_F(Grading, OffTheImageIsAsDrawnOnItIsGradedAndDarkensTowardsTheCorners) {
  TexturePtr off = Frame(scene.runner());
  off->SavePng(TEST_OUTPUT_DIR "/grading_off.png");
  const Vec4 centre = Pixel(off, 0.5f, 0.5f), corner = Pixel(off, 0.02f, 0.03f);
  EXPECT_TRUE(Near(corner, background));

  effect->SetEnabled(true);  // the scene's defaults: neutral grading, vignette 0.7
  TexturePtr neutral = Frame(scene.runner());
  neutral->SavePng(TEST_OUTPUT_DIR "/grading_neutral.png");
  EXPECT_TRUE(Near(Pixel(neutral, 0.5f, 0.5f), centre));          // the middle untouched
  EXPECT_TRUE(Near(Pixel(neutral, 0.02f, 0.03f), background * 0.3f, 0.05f));  // corners towards black
  EXPECT_LT(Pixel(neutral, 0.5f, 0.97f).g, Pixel(neutral, 0.5f, 0.75f).g);      // darker towards the edge

  effect->brightness = 1.1f;
  effect->saturation = 0.5f;
  effect->contrast = 1.3f;
  effect->intensity = 0.5f;
  effect->vignetteColor = Vec4(0.3f, 0, 0.2f, 1);
  TexturePtr graded = Frame(scene.runner());
  graded->SavePng(TEST_OUTPUT_DIR "/grading_on.png");
  for (float fx : {0.35f, 0.65f})
    for (float fy : {0.4f, 0.6f}) {
      Vec4 before = Pixel(off, fx, fy);
      EXPECT_TRUE(Near(Pixel(graded, fx, fy), Graded(before, 1.1f, 0.5f, 1.3f), 0.03f)) << fx << " " << fy;
    }
  Vec4 edge = Pixel(graded, 0.02f, 0.03f);
  EXPECT_GT(edge.r, edge.g + 0.05f);  // the corners turn towards the vignette colour

  effect->saturation = 0;
  effect->contrast = effect->brightness = 1;
  Vec4 grey = Pixel(Frame(scene.runner()), 0.35f, 0.4f);
  EXPECT_NEAR(grey.r, grey.g, 0.02f);
  EXPECT_NEAR(grey.g, grey.b, 0.02f);

  effect->SetEnabled(false);
  EXPECT_TRUE(Near(Pixel(Frame(scene.runner()), 0.02f, 0.03f), background));
}

// The sample level in play, seen from a run camera's place low behind the start.
struct LevelSky : ::testing::Test {
  std::unique_ptr<HeadlessRunner> runner;
  void SetUp() override {
    RegisterGameKinds();  // the level holds sky, fog, screen-effect and soft-surface components
    RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(SceneLoader::Module());
    options.modules.push_back(PhysicsModule());
    options.modules.push_back(RenderModule(engine::testing::WindowOptions()));
    runner = std::make_unique<HeadlessRunner>(options);
    ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  }
  void TearDown() override {
    runner.reset();
    Resources::UnloadAll();
  }
};

Vec4 SkyColour(const FogSettings& f, Vec3 direction) {
  float t = std::pow(std::max(glm::dot(glm::normalize(direction), glm::normalize(f.UpVector)), 0.0f), f.Exponent);
  return glm::mix(f.BottomCollor, f.TopCollor, t);
}

TEST_F(LevelSky, TheSampleLevelHasAGradientSkyAndItsLowPartsFadeIntoIt) {
  LogCapture log;
  ASSERT_TRUE(SceneLoader::LoadScenePathNow("scenes/SampleTrack"));
  EXPECT_EQ(log.Count("unknown"), 0) << log.Joined();
  EXPECT_EQ(log.Count("duplicate id"), 0) << log.Joined();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->clearMode, ClearMode::Skybox);
  ASSERT_TRUE(cam->skybox);
  auto* sky = Object::FindComponent<FogSettings>();
  auto* fog = Object::FindComponent<FogController>();
  auto* grading = cam->object().GetComponent<QorPostProcessing>();
  ASSERT_TRUE(sky && fog && grading);
  ASSERT_GT(fog->FogScale, 0.0f);

  runner->Step(2);  // the track builds at its first frame in play
  TexturePtr level = Graphics::ReadScreen();
  level->SavePng(TEST_OUTPUT_DIR "/level_overview.png");  // the scene's own overview camera

  // A run camera's view over the track's low stretch, which lies in the fog.
  cam->transform().SetPosition(Vec3(206, 0.5f, -14));
  cam->transform().SetEulerAngles(Vec3(7, 20, 0));
  TexturePtr graded = Frame(*runner);
  graded->SavePng(TEST_OUTPUT_DIR "/level_sky_fog.png");

  grading->SetEnabled(false);  // sample the sky and fog themselves
  TexturePtr fogged = Frame(*runner);
  fogged->SavePng(TEST_OUTPUT_DIR "/level_sky_fog_ungraded.png");
  for (float fy : {0.8f, 0.9f, 0.98f}) {
    for (float fx : {0.1f, 0.5f, 0.9f}) {
      Vec2 p(fx * fogged->width(), fy * fogged->height());
      Vec4 expected = SkyColour(*sky, cam->ScreenPointToRay(p).direction);
      EXPECT_TRUE(Near(fogged->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), expected, 0.03f)) << fx << " " << fy;
    }
  }
  EXPECT_GT(Distance(fogged->GetPixel(fogged->width() / 2, fogged->height() - 2), sky->BottomCollor),
            Distance(fogged->GetPixel(fogged->width() / 2, fogged->height() * 8 / 10), sky->BottomCollor));

  fog->SetEnabled(false);
  Shader::SetGlobalFloat("FogScale", 0);
  TexturePtr clear = Frame(*runner);
  clear->SavePng(TEST_OUTPUT_DIR "/level_no_fog.png");
  // Geometry (whatever is not sky in the clear image) comes closer to the horizon's colour with
  // fog; the sky is the same in both.
  double before = 0, after = 0;
  int geometry = 0;
  for (int y = 0; y < clear->height(); y += 4) {
    for (int x = 0; x < clear->width(); x += 4) {
      Vec4 c = clear->GetPixel(x, y), f = fogged->GetPixel(x, y);
      Vec4 expected = SkyColour(*sky, cam->ScreenPointToRay(Vec2(x + 0.5f, y + 0.5f)).direction);
      if (Distance(c, expected) < 0.06f) {
        EXPECT_LT(Distance(c, f), 0.03f) << x << " " << y;
        continue;
      }
      ++geometry;
      before += Distance(c, expected);
      after += Distance(f, expected);
    }
  }
  ASSERT_GT(geometry, 100);
  EXPECT_LT(after, before * 0.85) << "geometry pixels: " << geometry;
  EXPECT_EQ(log.Count("error"), 0) << log.Joined();
}

}  // namespace
