// The screen effect, sky and fog components on the null back end: which values reach the
// material and the global shader values, and when.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "game/effects/EffectsKinds.h"
#include "game/effects/FogController.h"
#include "game/effects/FogSettings.h"
#include "game/effects/QorPostProcessing.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Checks the values that the screen effect, sky and fog components hand to shaders: the effect
// writes into its own material when the camera's image is drawn, the other two into shader globals
// in a frame's late phase. The component tests set public fields, step the runner and read the
// values back. Globals outlive components, so the sky and fog tests clear them first. Tests that
// leave play mode enter it again before they end. The last test steps no frames and only looks up
// which properties the shaders declare.
struct ScreenEffect : ::testing::Test {
  engine::testing::RenderFixture scene;
  void SetUp() override { RegisterEffectsKinds(); }
};

TEST_F(ScreenEffect, DefaultsReachTheMaterialEveryFrameAndItIsDrawnOverTheImage) {
  Camera* cam = scene.AddCamera();
  auto* effect = cam->object().AddComponent<QorPostProcessing>();
  // Assigned before the first Step, so the effect never draws without a material.
  effect->_lutMat = Material::Create("Custom/ScreenGrading");
  ASSERT_FALSE(effect->_lutMat->shader()->isError());
  EXPECT_FALSE(cam->onRenderImage.Empty());  // the camera now draws into an image of its own
  scene.runner().Step();
  // A reference to the effect's own material, so the reads after the second Step see what that
  // frame wrote.
  const Material& m = *effect->_lutMat;
  EXPECT_FLOAT_EQ(m.GetFloat("_Intensity"), 0.7f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Smoothness"), 0.2f);
  EXPECT_EQ(m.GetColor("_VignetteColor"), Vec4(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_Contrast"), 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Saturation"), 1.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Brightness"), 1.0f);
  // The camera's image has to reach the material as well, not only the grading values.
  EXPECT_TRUE(m.values().Has("_MainTex"));

  effect->contrast = 1.3f;
  effect->vignetteColor = Vec4(0.2f, 0, 0.4f, 1);
  scene.runner().Step();  // designer changes show at the next draw
  EXPECT_FLOAT_EQ(m.GetFloat("_Contrast"), 1.3f);
  EXPECT_EQ(m.GetColor("_VignetteColor"), Vec4(0.2f, 0, 0.4f, 1));

  effect->SetEnabled(false);
  EXPECT_TRUE(cam->onRenderImage.Empty());  // off: the camera draws straight to the screen
}

TEST_F(ScreenEffect, MissingMaterialOrCameraShowsTheImageUngradedAndSaysSoOnce) {
  Camera* cam = scene.AddCamera();
  LogCapture log;
  auto* effect = cam->object().AddComponent<QorPostProcessing>();
  scene.runner().Step(3);
  // Three frames were drawn without a material but the message is counted once, so it must not be
  // repeated per frame.
  EXPECT_EQ(log.Count("QorPostProcessing on 'Camera': no material in '_lutMat'"), 1) << log.Joined();
  auto* stray = Object::Create("No camera")->AddComponent<QorPostProcessing>();
  stray->SetEnabled(false);
  // This is the second switch-on without a camera, and still only one message is expected.
  stray->SetEnabled(true);
  scene.runner().Step();
  EXPECT_EQ(log.Count("QorPostProcessing on 'No camera': no camera"), 1) << log.Joined();
  EXPECT_EQ(log.Count("Exception"), 0) << log.Joined();
  EXPECT_NE(effect, nullptr);
}

TEST_F(ScreenEffect, SkyValuesArePublishedAtSwitchOnAndEveryLateFrameAlsoOutsidePlay) {
  Shader::ClearGlobals();
  auto* sky = Object::Create("Sky")->AddComponent<FogSettings>();
  EXPECT_EQ(Shader::GetGlobalColor("TopColorSkybox"), Vec4(0));  // zero: no code defaults
  // Off while the fields change; the reads after SetEnabled(true) come before any frame, so they
  // prove that switching on publishes.
  sky->SetEnabled(false);
  sky->TopCollor = Vec4(0.3f, 0.5f, 0.9f, 1);
  sky->BottomCollor = Vec4(0.9f, 0.9f, 0.8f, 1);
  sky->UpVector = Vec3(0, 1, 0.2f);
  sky->Exponent = 0.6f;
  sky->SetEnabled(true);  // published at once
  EXPECT_EQ(Shader::GetGlobalColor("TopColorSkybox"), Vec4(0.3f, 0.5f, 0.9f, 1));
  EXPECT_EQ(Shader::GetGlobalColor("BottomColorSkybox"), Vec4(0.9f, 0.9f, 0.8f, 1));
  // The three-part vector arrives as four, with w = 0.
  EXPECT_EQ(Shader::GetGlobalVector("UpSkybox"), Vec4(0, 1, 0.2f, 0));
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ExpSkybox"), 0.6f);

  // A change in play reaches the shaders in the same frame's late phase, before it draws.
  struct Painter : Component {
    FogSettings* sky = nullptr;
    // Runs in the update phase, before the sky publishes in the late phase.
    void OnFrame() override { sky->TopCollor = Vec4(1, 0, 0, 1); }
  };
  auto* painter = Object::Create("Painter")->AddComponent<Painter>();
  painter->sky = sky;
  Vec4 seenAtDraw(0);
  Camera* cam = scene.AddCamera();
  // Samples the global as the camera starts to cull. A read after Step could not tell whether the
  // value arrived before or after the drawing.
  Camera::onPreCull().Add(cam, nullptr, [&](Camera&) { seenAtDraw = Shader::GetGlobalColor("TopColorSkybox"); });
  scene.runner().Step();
  EXPECT_EQ(seenAtDraw, Vec4(1, 0, 0, 1));
  // The painter must go first: it would turn the colour red again each frame, through a raw
  // pointer to a sky that is destroyed below.
  Object::DestroyImmediate(&painter->object());

  Application::SetPlaying(false);
  sky->Exponent = 2;
  // The value goes from 0.6 to 2 with play off, so sky settings can be previewed while editing,
  // unlike the fog in the next test.
  scene.runner().Step();
  Application::SetPlaying(true);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ExpSkybox"), 2.0f);

  // Globals outlive the component.
  Object::DestroyImmediate(&sky->object());
  scene.runner().Step();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ExpSkybox"), 2.0f);
}

TEST_F(ScreenEffect, FogValuesArePublishedFromTheFirstLateFrameOfPlayOnly) {
  Shader::ClearGlobals();
  auto* fog = Object::Create("Fog")->AddComponent<FogController>();
  fog->SetEnabled(false);
  fog->FogOffset = Vec3(0, 2, 0);
  fog->FogAxis = Vec3(0, -1, 0);
  fog->FogScale = 0.08f;
  fog->SetEnabled(true);
  // Has tells a value that was never published from one published as zero.
  EXPECT_FALSE(Shader::globals().Has("FogScale"));  // not at switch-on
  scene.runner().Step();
  EXPECT_EQ(Shader::GetGlobalVector("FogOffset"), Vec4(0, 2, 0, 0));
  EXPECT_EQ(Shader::GetGlobalVector("FogAxis"), Vec4(0, -1, 0, 0));
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("FogScale"), 0.08f);

  Application::SetPlaying(false);  // editing: frames publish nothing
  fog->FogScale = 0.5f;
  scene.runner().Step(2);
  Application::SetPlaying(true);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("FogScale"), 0.08f);
  // The 0.5 set while editing is not lost: the first frame back in play publishes it, where the
  // two frames before left 0.08 in place.
  scene.runner().Step();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("FogScale"), 0.5f);
}

TEST_F(ScreenEffect, ShadersThatReadTheValuesDeclareThemUnderTheirNames) {
  struct Want {
    const char* shader;
    // Names are matched as plain strings, so renaming a value on one side only would leave the
    // shader without it; this list catches that.
    std::vector<const char*> properties;
  };
  for (const Want& w : {Want{"Custom/GradientSky", {"TopColorSkybox", "BottomColorSkybox", "UpSkybox", "ExpSkybox"}},
                        Want{"Lit", {"FogOffset", "FogAxis", "FogScale", "TopColorSkybox", "BottomColorSkybox", "UpSkybox",
                                     "ExpSkybox", "_Highlight"}},
                        Want{"Custom/ScreenGrading", {"_MainTex", "_Intensity", "_VignetteColor", "_Contrast",
                                                      "_Smoothness", "_Saturation", "_Brightness"}},
                        Want{"Custom/ObjOutline", {"_ColorOut", "_OutWidth", "_UseScale"}}}) {
    ShaderPtr s = Shader::Find(w.shader);
    // Stops the test at a shader in error, whose property list would say nothing about the names
    // wanted.
    ASSERT_FALSE(s->isError()) << w.shader;
    for (const char* p : w.properties) EXPECT_TRUE(s->properties().contains(p)) << w.shader << " " << p;
  }
  // The engine's own per-draw values are not properties a default could overwrite.
  EXPECT_FALSE(Shader::Find("Lit")->properties().contains("_WorldSpaceCameraPos"));
  // With nothing published, the lit shader's fog is off.
  EXPECT_FLOAT_EQ(Shader::Find("Lit")->DefaultValue("FogScale").number, 0.0f);
  EXPECT_EQ(Shader::Find("Lit")->DefaultValue("FogAxis").vector, Vec4(0));
}

}  // namespace
