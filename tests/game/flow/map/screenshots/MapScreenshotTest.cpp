// The level map on the real renderer under Xvfb: the strip with its star gate, open and closed
// level points with their stars, and the continue button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Texture.h"
#include "game/flow/map/LevelBlockPoint.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/map/MapCamera.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/flow/GameShotFixture.h"

namespace {

class MapShot : public GameShotFixture {
 protected:
  static engine::Object* PointOf(int level) {
    return &Find("Map/Segments/Segment" + std::to_string(level + 1))->GetComponentInChildren<LevelPoint>(true)->object();
  }
  /// The pixels around the screen point of `world` (within `radius`) for which `test` holds.
  static int Count(const engine::TexturePtr& image, Vec3 world, int radius, bool (*test)(engine::Vec4)) {
    const Vec2 at = AtWorld(world);
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) n += test(image->GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy));
    return n;
  }
  static bool Orange(engine::Vec4 c) { return c.r > 0.7f && c.g > 0.35f && c.g < 0.8f && c.b < 0.35f; }
  static bool Grey(engine::Vec4 c) { return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f && c.r > 0.3f; }
  static bool Red(engine::Vec4 c) { return c.r > 0.6f && c.g < 0.45f && c.b < 0.4f; }
  static bool Yellow(engine::Vec4 c) { return c.r > 0.75f && c.g > 0.65f && c.b < 0.4f; }
};

// Level 1 with 2 stars and level 2 with 1, so the gate before level 3 (4 stars) is closed:
// from the bottom, two open orange points with their stars, the sand slot of the gate with its
// red bar down and "3/4" above it, and level 3's grey point behind it; the continue button at
// the bottom offers level 2, the one with the fewest stars.
TEST_F(MapShot, TheMapWithAClosedGateOpenAndClosedPointsAndStars) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  engine::Preferences::SetInt("MaxLevel", 2);
  engine::Preferences::SetInt("CurrentLevel", 2);
  engine::Preferences::SetInt("PassDay", 7);       // the pass is over
  engine::Preferences::SetInt("GiftAdded2", 1);    // and level 3's gift collected
  engine::Preferences::SetInt("AnimatedLevel", 2);
  engine::Preferences::SetInt("LevelFinish0", 2);
  engine::Preferences::SetInt("LevelFinish1", 1);
  ASSERT_TRUE(LoadIntoGame());
  StepSeconds(2.0f);  // the camera's glide to the continue button's choice
  // Raised above its place so the whole strip is in view, from level 1 to level 3.
  Find("Map/MapCamera")->transform().SetPosition({0, 95, -36});
  Step(2);
  engine::TexturePtr image = Shoot("map.png");
  ASSERT_TRUE(image);
  EXPECT_GT(Count(image, PointOf(0)->transform().position(), 6, Orange), 40);
  EXPECT_GT(Count(image, PointOf(1)->transform().position(), 6, Orange), 40);
  EXPECT_GT(Count(image, PointOf(2)->transform().position(), 6, Grey), 40);
  EXPECT_GT(Count(image, Find("Map/Gates")->child(0)->FindChild("View/Closed")->transform().position(), 4, Red), 20);
  EXPECT_EQ(Find("Map/MapCanvas/Continue/Label")->GetComponent<engine::Text>()->text, "Level 2");
}

// The first visit after level 1: level 2's point has just unlocked at the end of the glide.
TEST_F(MapShot, TheSecondLevelUnlocks) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  engine::Preferences::SetInt("MaxLevel", 1);
  engine::Preferences::SetInt("CurrentLevel", 1);
  engine::Preferences::SetInt("LevelFinish0", 3);
  ASSERT_TRUE(LoadIntoGame());
  ASSERT_TRUE(StepUntil([] { return engine::Preferences::GetInt("AnimatedLevel") == 1; }, 3.0f));
  Step(6);
  engine::TexturePtr image = Shoot("map_unlock.png");
  ASSERT_TRUE(image);
  EXPECT_GT(Count(image, PointOf(1)->transform().position(), 16, Orange), 80);
}

}  // namespace
