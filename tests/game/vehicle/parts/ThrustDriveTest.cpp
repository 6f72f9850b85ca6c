// Vehicles of a driver, boxes and one thrust part launched on the sample track and driven with
// the pointer held, as a player drives them; an open umbrella slowing a falling vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/PointerScript.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/TrackKinds.h"
#include "game/vehicle/parts/TurboPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "tests/game/vehicle/parts/ThrustFixture.h"

using engine::Vec2i;
using engine::Vec3;

namespace {

constexpr int kFramesPerSecond = 50;  // one physics step of 0.02 s per frame

class ThrustDrive : public ThrustFixture {
 protected:
  ThrustDrive() {
    RegisterTrackKinds();
    LoadScene("scenes/SampleTrack");
    Step();  // the road's chunks and their colliders
    engine::Object* o = engine::Object::Find("Track");
    track = o ? o->GetComponent<Spline>() : nullptr;
  }

  /// The driver with a box behind it and `thrustPart` behind the box, which it stands on with
  /// the box to its right: it pushes towards +x, the vehicle's front.
  PlayerPart* BuildPusher(const std::string& thrustPart) {
    PlayerPart* driver = PlaceDriver({0, 0});
    PlaceBox({-1, 0}, Box("parts/boxes/WoodBox"));
    thrust = Place<TurboPart>(thrustPart, {-2, 0});
    return driver;
  }
  /// The vehicle is built in the grid's plane with its front towards +x; it is turned so that
  /// its front follows the track's first heading and held above the track a little past its start.
  void StandOnTrackStart() {
    const Vec3 origin = track->transform().position();
    const Vec3 start = origin + track->GetSampleAtDistance(0).location;
    const Vec3 ahead = glm::normalize(origin + track->GetSampleAtDistance(2).location - start);
    const float heading = std::atan2(ahead.x, ahead.z) * engine::math::kRad2Deg;
    car->transform().SetRotation(engine::math::Euler(0, heading - 90, 0));
    car->transform().SetPosition(start + ahead * 4.0f + Vec3(0, 1.5f, 0));
  }
  float Progress(const Part& p) const {
    return track->GetDistanceFromProjectionSample(p.transform().position() - track->transform().position());
  }
  /// Launches, then holds the pointer for `seconds`; returns how far the driver got along the
  /// track from where it landed.
  float DriveHeld(PlayerPart& driver, float seconds) {
    Launch();
    Step();
    const float landed = Progress(driver);
    engine::PointerScript(*runner).Press({20, 20}).Hold(static_cast<int>(seconds * kFramesPerSecond) - 1);
    return Progress(driver) - landed;
  }

  /// The pusher with `thrustPart`, held for 10 s from the start of the track: unbroken at full
  /// drive, it has gone well forward along the track.
  void ExpectDrivesForward(const std::string& thrustPart) {
    ASSERT_NE(track, nullptr);
    PlayerPart* driver = BuildPusher(thrustPart);
    StandOnTrackStart();
    const float gained = DriveHeld(*driver, 10);
    EXPECT_TRUE(thrust->Connected());
    EXPECT_GT(thrust->RPM(), 0.99f) << "held for 10 s the drive is full, and the part is whole";
    EXPECT_GT(gained, 10.0f) << "metres along the track";
  }

  Spline* track = nullptr;
  TurboPart* thrust = nullptr;
};

TEST_F(ThrustDrive, APropellerVehicleMovesForwardAlongTheSampleTrackWhileHeld) {
  ExpectDrivesForward("prefabs/parts/Propeller0");
}

TEST_F(ThrustDrive, ARocketVehicleMovesForwardAlongTheSampleTrackWhileHeld) {
  ExpectDrivesForward("prefabs/parts/Rocket0");
}

TEST_F(ThrustDrive, WithoutTheTouchTheVehicleStaysWhereItLanded) {
  ASSERT_NE(track, nullptr);
  PlayerPart* driver = BuildPusher("prefabs/parts/Rocket0");
  StandOnTrackStart();
  Launch();
  Step();
  const float landed = Progress(*driver);
  Step(3 * kFramesPerSecond);
  EXPECT_EQ(thrust->RPM(), 0);
  EXPECT_NEAR(Progress(*driver), landed, 0.3f);
}

// The umbrella drags only against motion opposite to its direction, which every upright mount
// points down: it slows a fall once the vehicle lies upside down (the drag turns with the part).
// The same vehicle falls twice, with the touch released (drag share 1) and held (share → 0).
TEST(UmbrellaFall, AnOpenUmbrellaSlowsAnUpturnedVehiclesFall) {
  auto fallSpeedAfter2s = [](bool held) {
    RunWorld w;
    PlayerPart* driver = w.PlaceDriver({0, 0});
    w.PlaceBox({0, -1}, RunWorld::Box("parts/boxes/WoodBox"));
    auto* umbrella = w.Place<UmbrellaPart>("prefabs/parts/Umbrella0", {0, 1});
    EXPECT_FALSE(umbrella->Inverse());
    w.car->transform().SetRotation(engine::math::Euler(0, 0, 180));
    w.car->transform().SetPosition({0, 100, 0});  // nothing below: a long fall
    RunWorld::Launch();
    engine::PointerScript pointer(*w.runner);
    if (held) pointer.Press({20, 20}).Hold(2 * kFramesPerSecond - 1);
    else w.Step(2 * kFramesPerSecond);
    EXPECT_NEAR(glm::dot(umbrella->DragDirection(), Vec3(0, 1, 0)), 1, 1e-3f) << "upside down it drags upwards";
    return -driver->MainBody()->velocity().y;
  };
  const float released = fallSpeedAfter2s(false);
  const float held = fallSpeedAfter2s(true);
  // Held, the drag share falls to nothing within a fraction of a second: nearly a free fall
  // (19.6 m/s). Released: about the terminal speed m·g / brakeForce of the three 1 kg parts.
  EXPECT_GT(held, 17.0f);
  EXPECT_LT(released, 9.0f);
  EXPECT_GT(released, 4.0f);
}

}  // namespace
