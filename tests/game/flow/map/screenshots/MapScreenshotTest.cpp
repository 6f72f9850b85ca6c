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

// Levels 1 to 4 with 3, 3, 2 and 1 stars, so the gate before level 5 (10 stars) is closed: from
// the bottom, levels 3 and 4's open orange points with their stars, the sand slot of the gate
// with its red bar down and "9/10" above it, and level 5's grey point behind it; the continue
// button at the bottom offers level 4, the one with the fewest stars.
TEST_F(MapShot, TheMapWithAClosedGateOpenAndClosedPointsAndStars) {
  ASSERT_FALSE(engine::Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  GiveConsent();
  engine::Preferences::SetInt("MaxLevel", 4);
  engine::Preferences::SetInt("CurrentLevel", 4);
  engine::Preferences::SetInt("PassDay", 7);  // the pass is over
  for (int level = 1; level <= 12; ++level)   // and every gift collected
    engine::Preferences::SetInt("GiftAdded" + std::to_string(level), 1);
  engine::Preferences::SetInt("AnimatedLevel", 4);
  const int stars[] = {3, 3, 2, 1};
  for (int i = 0; i < 4; ++i) engine::Preferences::SetInt("LevelFinish" + std::to_string(i), stars[i]);
  ASSERT_TRUE(LoadIntoGame());
  StepSeconds(2.0f);  // the camera's glide to the continue button's choice
  // Raised above its place so the whole strip is in view, from level 3 to level 5, between the top panels and the continue button.
  Find("Map/MapCamera")->transform().SetPosition({0, 112, 16});
  Step(2);
  engine::TexturePtr image = Shoot("map.png");
  ASSERT_TRUE(image);
  EXPECT_GT(Count(image, PointOf(2)->transform().position(), 6, Orange), 40);
  EXPECT_GT(Count(image, PointOf(3)->transform().position(), 6, Orange), 40);
  EXPECT_GT(Count(image, PointOf(4)->transform().position(), 6, Grey), 40);
  EXPECT_GT(Count(image, Find("Map/Gates")->GetComponentInChildren<LevelBlockPoint>(true)->object().FindChild("Closed")->transform().position(), 4, Red), 20);
  EXPECT_EQ(Find("Map/MapCanvas/Continue/Label")->GetComponent<engine::Text>()->text, "Level 4");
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
