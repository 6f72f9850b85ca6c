#pragma once
// The shipped game drawn by the real renderer in a portrait phone-sized window (on the X server
// of the render tests' ctest fixture), with the frame saved under the test's output folder.
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/ScreenshotSampling.h"
#include "tests/game/flow/GameSceneFixture.h"

class GameShotFixture : public GameSceneFixture {
 protected:
  // The size of `PortraitWindow()`.
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  engine::EngineModule Renderer() override { return engine::RenderModule(PortraitWindow()); }
  /// The frame on the screen now, saved as `name`; none when it cannot be read.
  static engine::TexturePtr Shoot(const std::string& name) {
    engine::TexturePtr image = engine::Graphics::ReadScreen();
    EXPECT_TRUE(image);
    if (image) image->SavePng(std::string(TEST_OUTPUT_DIR) + "/" + name);
    return image;
  }
};
