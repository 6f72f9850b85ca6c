// The real renderer under Xvfb: known scenes drawn to an image whose sampled pixels show
// placement, handedness, overrides, globals, command lists and post effects. Colours are
// compared with a tolerance, since software drivers round differently.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using testing::RenderFixture;

constexpr float kTolerance = 0.03f;

// Fails when `actual` differs from `expected` by more than the tolerance in any channel.
::testing::AssertionResult Near(Vec4 actual, Vec4 expected, float tol = kTolerance) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(actual[k] - expected[k]) > tol)
      return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                           << ") is not (" << expected.r << ", " << expected.g << ", "
                                           << expected.b << ")";
  return ::testing::AssertionSuccess();
}

class Screenshot : public ::testing::Test {
 protected:
  Screenshot() : scene_(testing::WindowOptions()) {}
  void SetUp() override { ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb"; }

  // Renders one frame and returns the image.
  TexturePtr Frame() {
    scene_.runner().Step();
    TexturePtr image = Graphics::ReadScreen();
    EXPECT_TRUE(image);
    return image;
  }
  Vec4 At(const TexturePtr& image, float fx, float fy) {
    return image->GetPixel(static_cast<int>(fx * image->width()), static_cast<int>(fy * image->height()));
  }

  RenderFixture scene_;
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
  EXPECT_GT(right.x, image->width() * 0.5f);
  EXPECT_GT(up.y, image->height() * 0.5f);
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y)), Vec4(1, 0, 0, 1)));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(up.x), static_cast<int>(up.y)), Vec4(0, 1, 0, 1)));
  // The mirrored spots hold nothing.
  EXPECT_TRUE(Near(image->GetPixel(image->width() - static_cast<int>(right.x), static_cast<int>(right.y)), background_));
  EXPECT_TRUE(Near(image->GetPixel(static_cast<int>(up.x), image->height() - static_cast<int>(up.y)), background_));
  image->SavePng(TEST_OUTPUT_DIR "/handedness.png");
}

}  // namespace
}  // namespace engine
