// Designer curves: Hermite segments between keys, held flat outside them.
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using engine::AnimationCurve;

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEndKeysOutside) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  struct Case {
    const char* what;
    const AnimationCurve* curve;
    float t, value;
  };
  // With zero slopes at both keys the blend is 3u^2 - 2u^3, where u is the fraction of the
  // segment. For "ease quarter", time 0.5 of 2 makes u 0.25 and the blend 0.15625, which times 10
  // is 1.5625. At a segment's middle the blend is one half, so the bump gives 1.25 between 1.5 and
  // 1.
  const Case cases[] = {
      {"linear start", &linear, 0, 0},      {"linear quarter", &linear, 0.25f, 0.25f}, {"linear end", &linear, 1, 1},
      {"linear before", &linear, -3, 0},    {"linear after", &linear, 7, 1},           {"ease middle", &ease, 1, 5},
      {"ease quarter", &ease, 0.5f, 1.5625f}, {"bump key", &bump, 0.5f, 1.5f},         {"bump first half", &bump, 0.25f, 0.75f},
      {"bump second half", &bump, 0.75f, 1.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-5f) << c.what;
}

TEST(AnimationCurve, DegenerateCurvesNeverFail) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0) << "no keys";
  EXPECT_EQ(AnimationCurve::Constant(4).Evaluate(-1), 4);
  EXPECT_EQ(AnimationCurve::Constant(4).Evaluate(9), 4);
  AnimationCurve step({{0, 1, 0, 0}, {0.5f, 2, 0, 0}, {0.5f, 3, 0, 0}, {1, 4, 0, 0}});
  EXPECT_NEAR(step.Evaluate(0.5f), 3, 1e-6f) << "two keys at one time: a step";
  // Keys out of time order have no meaningful blend, so either key's value is accepted.
  AnimationCurve backwards({{1, 5, 0, 0}, {0, 7, 0, 0}});
  float v = backwards.Evaluate(0.5f);
  EXPECT_TRUE(v == 5 || v == 7) << v;
  // NaN compares false with any key time, yet the result must be finite: the first key's value.
  EXPECT_EQ(AnimationCurve::Linear(0, 2, 1, 3).Evaluate(std::numeric_limits<float>::quiet_NaN()), 2);
}
