#pragma once
// A CPU particle system drawn as camera-facing quads, simulated in world space. Emission is a
// rate over time plus bursts at set times of each cycle; `looping` restarts the cycle after
// `duration`. Stopping emission lets live particles finish; the system reads as playing until
// the last one dies.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShape { Sphere, Cone };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;
    int count = 10;
  };
  struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Vec4 color{1};
  };

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  // Designer fields
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Vec4 startColor{1};
  /// Multiplies 9.81 m/s² downwards.
  float gravityModifier = 0;
  /// Particles per second.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  /// Half-angle of the cone around the shape's +y, in degrees.
  float coneAngle = 25;
  /// Euler degrees turning the emission shape in the object's frame: (90, 0, 0) aims the cone
  /// along the object's forward axis.
  Vec3 shapeRotation{0};
  uint32_t seed = 1;
  /// Destroys the object once the system has played and its last particle has died (spawned
  /// one-shot effects clean up after themselves).
  bool destroyWhenFinished = false;

  /// Starts (or resumes) emitting, on the children's systems too when `withChildren`.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  /// Emitting, or live particles left.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  void Clear(bool withChildren = true);
  void Emit(int count);
  /// Advances the simulation (the per-frame step calls it with the frame's scaled delta).
  void Simulate(float dt);

  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Time into the current cycle.
  float time() const { return time_; }

  RendererKind kind() const override { return RendererKind::Particles; }
  const Mesh* drawMesh() const override { return particles_.empty() ? nullptr : mesh_.get(); }
  Mat4 drawMatrix() const override { return Mat4(1.0f); }
  Bounds localBounds() const override;
  void PrepareForCamera(const Camera& camera) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  float Random01();
  std::vector<ParticleSystem*> Family(bool withChildren);

  std::vector<Particle> particles_;
  MeshPtr mesh_;
  std::minstd_rand rng_;
  float time_ = 0;
  float emitAccumulator_ = 0;
  bool emitting_ = false;
  bool awoken_ = false;
  bool played_ = false;
};

}  // namespace engine
