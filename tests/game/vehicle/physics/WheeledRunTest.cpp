// A wheeled vehicle (driver between two wood boxes, a propeller, two level-0 wheels) launched on
// the sample track with the real part templates and driven by a held touch: the wheels have no
// motor, the propeller pushes it along. The same run is made with the soft stretch and with the
// stretch made ordinary road, so the mud's part in the slowdown shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/vehicle/physics/SampleTrackRun.h"

namespace {

constexpr int kStepsPerSecond = 50;  // the run's world steps 0.02 s a frame

struct Drive {
  float startX = 0;
  float endX = 0;
  float speedInStretch = 0;  // mean speed along x while the driver is over the soft stretch
  bool whole = false;
  float maxDrag = 0;  // the largest surface drag any wheel picked up
};

/// Builds the vehicle `distance` along the track, launches it, lets it settle, then holds the
/// touch for `seconds` of simulated time.
Drive DriveFrom(float distance, bool ordinaryStretch, float seconds = 10) {
  SampleTrackRun run;
  if (ordinaryStretch) run.OrdinaryStretch();
  run.Build(distance);
  run.Launch();
  run.Step(40);  // dropped onto the road and settled
  Drive d;
  d.startX = run.driver->transform().position().x;
  SampleTrackRun::Hold(true);
  const float stretchStart = run.spline->GetSampleAtDistance(SampleTrackRun::kSoftStart).location.x;
  const float stretchEnd = run.spline->GetSampleAtDistance(SampleTrackRun::kSoftStart + 40).location.x;
  float inStretch = 0;
  int stepsInStretch = 0;
  float last = d.startX;
  for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
    run.Step();
    const float x = run.driver->transform().position().x;
    if (x > stretchStart && x < stretchEnd) {
      inStretch += x - last;
      ++stepsInStretch;
    }
    last = x;
    for (int w = 0; w < 2; ++w)
      if (WheelController* wheel = run.Wheel(w)) d.maxDrag = std::max(d.maxDrag, wheel->SurfaceDrag());
  }
  SampleTrackRun::Hold(false);
  d.endX = last;
  d.speedInStretch = stepsInStretch ? inStretch / (static_cast<float>(stepsInStretch) / kStepsPerSecond) : 0;
  d.whole = !run.driver->Broken() && run.Wheel(0) && run.Wheel(1);
  return d;
}

TEST(WheeledRun, APropellerPushesTheWheeledVehicleForwardForTenSeconds) {
  const Drive d = DriveFrom(10, false);
  EXPECT_GT(d.endX - d.startX, 20.0f) << "from " << d.startX << " to " << d.endX;
  EXPECT_TRUE(d.whole);
}

TEST(WheeledRun, TheSoftStretchSlowsItAgainstTheSameRunOnOrdinaryRoad) {
  // Started 16 m before the stretch, so it enters at speed within the ten seconds.
  const Drive soft = DriveFrom(SampleTrackRun::kSoftStart - 16, false);
  const Drive hard = DriveFrom(SampleTrackRun::kSoftStart - 16, true);
  EXPECT_GT(soft.maxDrag, 0.0f) << "the wheels never reached the mud";
  EXPECT_EQ(hard.maxDrag, 0.0f);
  ASSERT_GT(hard.speedInStretch, 0.0f);
  ASSERT_GT(soft.speedInStretch, 0.0f) << "the vehicle never got onto the stretch";
  EXPECT_LT(soft.speedInStretch, 0.8f * hard.speedInStretch)
      << "soft " << soft.speedInStretch << " m/s, ordinary " << hard.speedInStretch << " m/s";
  EXPECT_LT(soft.endX, hard.endX);
  EXPECT_TRUE(soft.whole);
  EXPECT_TRUE(hard.whole);
}

}  // namespace
