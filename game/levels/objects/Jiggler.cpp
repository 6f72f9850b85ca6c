/*
 * Captures a rest pose once, then each frame advances three sine phases and writes the enabled
 * channels as offsets from that pose. Because the offsets are never added to the current pose,
 * they cannot build up into drift.
 */
#include "game/levels/objects/Jiggler.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

void Jiggler::OnStart() {
  basePosition = transform().localPosition();
  baseRotation = transform().localRotation();
  baseScale = transform().localScale();
}

void Jiggler::OnFrame() {
  // Phase grows by frequency times frame time, so at 10 radians per second one full wobble takes
  // about 0.63 seconds.
  float dt = engine::Time::deltaTime();
  // Every phase runs, whether its channel is on or not.
  positionTime += dt * positionFrequency;
  rotationTime += dt * rotationFrequency;
  scaleTime += dt * scaleFrequency;
  engine::Transform& t = transform();
  if (jigPosition) t.SetLocalPosition(basePosition + positionJigAmount * std::sin(positionTime) * power);
  // Multiplying on the right turns the wobble about the axes of the base rotation, not the
  // parent's.
  if (jigRotation) t.SetLocalRotation(baseRotation * engine::math::Euler(rotationJigAmount * std::sin(rotationTime) * power));
  // An amount of 0.1 with power 0.1 moves the scale by at most 0.01 either way.
  if (jigScale) t.SetLocalScale(baseScale + scaleJigAmount * std::sin(scaleTime) * power);
}

void Jiggler::Register() {
  engine::Kind<Jiggler>("Jiggler")
      .Field("power", &Jiggler::power)
      .Field("jigPosition", &Jiggler::jigPosition)
      .Field("jigRotation", &Jiggler::jigRotation)
      .Field("jigScale", &Jiggler::jigScale)
      .Field("positionJigAmount", &Jiggler::positionJigAmount)
      .Field("rotationJigAmount", &Jiggler::rotationJigAmount)
      .Field("scaleJigAmount", &Jiggler::scaleJigAmount)
      .Field("positionFrequency", &Jiggler::positionFrequency)
      .Field("rotationFrequency", &Jiggler::rotationFrequency)
      .Field("scaleFrequency", &Jiggler::scaleFrequency)
      .Field("positionTime", &Jiggler::positionTime)
      .Field("rotationTime", &Jiggler::rotationTime)
      .Field("scaleTime", &Jiggler::scaleTime);
}
