/*
 * Checks the small value helpers of the foundation code: angles and facings turned into directions
 * and flags, counters kept in a map, random choice, averages, grid copies, and a transform's
 * matrix. The tests share no state and need no engine runner. Most cases sit on a boundary or on
 * unusual input, where a rewrite would most easily change the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "game/foundation/ArrayExtensions.h"
#include "game/foundation/DirectionConversion.h"
#include "game/foundation/TransformData.h"

namespace {

using D = IndexDirection;

// Up, Right and Left each cover an open range around their angle, and what matches none of them is
// Down. So 44.9 is Up but exactly 45 is Down, and NaN, which fails every comparison, is Down too.
TEST(DirectionConversion, AnglesToFacingWithExclusiveBounds) {
  const std::pair<float, D> cases[] = {
      {0, D::Up},     {90, D::Right},   {-90, D::Left},  {180, D::Down},   {-180, D::Down},
      {44.9f, D::Up}, {45, D::Down},    {-45, D::Down},  {135, D::Down},   {-134.9f, D::Left},
      {134.9f, D::Right}, {std::numeric_limits<float>::quiet_NaN(), D::Down},
  };
  for (auto [angle, dir] : cases) EXPECT_EQ(DirectionConversion::GetDirection(angle), dir) << angle;
}

TEST(DirectionConversion, RelativeDirectionsAndFlags) {
  // The results add up as clockwise quarter turns from Up: Left is three, so Left seen from Left
  // makes six, which wraps to two, Down.
  const std::tuple<D, D, D> cases[] = {
      {D::Right, D::Up, D::Right}, {D::Right, D::Right, D::Down}, {D::Up, D::Left, D::Left}, {D::Left, D::Left, D::Down}};
  for (auto [direction, orientation, result] : cases)
    EXPECT_EQ(DirectionConversion::GetRelativeDirection(direction, orientation), result);

  // A value outside the four directions maps to no flag, and Contains must then be false for all
  // 16 flag sets, the empty one included.
  auto four = static_cast<D>(4);
  EXPECT_EQ(DirectionConversion::ToDirection(four), DirectionFlags::None);
  for (int f = 0; f < 16; ++f) EXPECT_FALSE(DirectionConversion::Contains(static_cast<DirectionFlags>(f), four));
  EXPECT_TRUE(DirectionConversion::Contains(DirectionFlags::Up | DirectionFlags::Left, D::Left));
  EXPECT_FALSE(DirectionConversion::Contains(DirectionFlags::Up | DirectionFlags::Left, D::Right));
  EXPECT_EQ(DirectionConversion::GetVector(D::Down), engine::Vec2i(0, -1));
  EXPECT_EQ(DirectionConversion::GetVector(D::Left), engine::Vec2i(-1, 0));
}

// The second Decrement takes the count from 1 to 0 and removes the key; an absent key is left
// absent, not stored as -1.
TEST(ArrayExtensions, CountersAddAtOneAndDropAtZero) {
  std::map<std::string, int> counts;
  ArrayExtensions::Increment(counts, std::string("wheel"));
  ArrayExtensions::Increment(counts, std::string("wheel"));
  EXPECT_EQ(counts.at("wheel"), 2);
  ArrayExtensions::Decrement(counts, std::string("wheel"));
  ArrayExtensions::Decrement(counts, std::string("wheel"));
  EXPECT_TRUE(counts.empty());
  ArrayExtensions::Decrement(counts, std::string("absent"));
  EXPECT_TRUE(counts.empty());
}

TEST(ArrayExtensions, RandomStaysInTheCollectionAndAverageOfNothingIsNaN) {
  std::vector<int> v = {4, 5, 6};
  for (int i = 0; i < 50; ++i) {
    int r = ArrayExtensions::Random(v);
    EXPECT_TRUE(r >= 4 && r <= 6);
  }
  EXPECT_TRUE(std::isnan(ArrayExtensions::Average({}).x));
  EXPECT_EQ(ArrayExtensions::Average({engine::Vec3(1, 2, 3), engine::Vec3(3, 2, 1)}), engine::Vec3(2, 2, 2));
  std::vector<int> grid(6, 0);  // 2 x 3
  // Cells are stored row by row, so the 2 x 2 source fills the first two columns of each row and
  // the third column keeps its 0.
  ArrayExtensions::CopyTwoDimensionalResize(grid, 2, 3, std::vector<int>{1, 2, 3, 4}, 2, 2);
  EXPECT_EQ(grid, (std::vector<int>{1, 2, 0, 3, 4, 0}));
}

TEST(TransformData, YawOf90TurnsXOntoMinusZ) {
  DataExtension::TransformData t(engine::Vec3(1, 2, 3), engine::Vec3(0, 90, 0), engine::Vec3(2));
  engine::Vec3 x = t.Rotation() * engine::Vec3(1, 0, 0);
  EXPECT_NEAR(x.x, 0, 1e-5);
  EXPECT_NEAR(x.z, -1, 1e-5);
  // Scale comes first, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2),
  // then (1, 2, 1).
  engine::Vec3 p = engine::math::MultiplyPoint(t.Matrix(), engine::Vec3(1, 0, 0));
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 1, 1e-4);  // 3 - 2
}

}  // namespace
