/*
 * OnFrame ages and moves the live particles, then emits new ones into the same vector;
 * PrepareForCamera rebuilds one mesh of quads from that vector for the camera it is given. Play,
 * Stop and Clear work only on the emission flag, the clock, the accumulator and the vector.
 * Positions are stored in world space, so moving the object changes where new particles start and
 * leaves live ones alone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() : mesh_(std::make_shared<Mesh>("Particles")), rng_(seed) {}

// A copy takes the settings but no run state: it starts with no particles, a zero clock and
// emission off. It gets a mesh of its own because PrepareForCamera rewrites the mesh in place, and
// a shared one would show the other system's quads.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      maxParticles(o.maxParticles),
      shape(o.shape),
      coneAngle(o.coneAngle),
      shapeRotation(o.shapeRotation),
      seed(o.seed),
      destroyWhenFinished(o.destroyWhenFinished),
      mesh_(std::make_shared<Mesh>("Particles")),
      rng_(o.seed) {}

void ParticleSystem::OnCreate() {
  if (!sharedMaterial()) SetSharedMaterial(Material::Create("Unlit/Transparent"));
  // Seeded again because `seed` may have been set after the constructor ran.
  rng_.seed(seed);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // `awoken_` limits this to the first enable; a later one does not call Play again.
  if (playOnAwake && !awoken_) Play(false);
  awoken_ = true;
}

void ParticleSystem::OnFrame() {
  Simulate(Time::deltaTime());
  // `played_` keeps a system that was never started from being destroyed merely for having no
  // particles.
  if (isPlaying()) played_ = true;
  else if (played_ && destroyWhenFinished && !object().isDestroying()) Object::Destroy(&object());
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return object().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (!p->emitting_) {
      // The clock stands still while emission is off. Stopped at 2 s of a 5 s cycle, the system
      // resumes at 2 s if particles are still alive, and from 0 if none are.
      if (p->particles_.empty() || p->time_ >= p->duration) p->time_ = 0;
      p->emitAccumulator_ = 0;
      p->emitting_ = true;
    }
  }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

float ParticleSystem::Random01() { return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min()); }

void ParticleSystem::Emit(int count) {
  const Vec3 origin = transform().position();
  const Quat rot = transform().rotation() * math::Euler(shapeRotation);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vec3 dir;
    if (shape == ParticleShape::Sphere) {
      float z = Random01() * 2 - 1, a = Random01() * 2 * math::kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = Vec3(r * std::cos(a), z, r * std::sin(a));
    } else {
      // Uniform over the spherical cap of the cone around the shape's +y.
      float cosMax = std::cos(math::Clamp(coneAngle, 0.0f, 180.0f) * math::kDeg2Rad);
      // Picking the cosine evenly from [cosMax, 1] gives equal areas of the cap equal chances;
      // picking the angle evenly would crowd the axis. At 25 degrees cosMax is about 0.906.
      float c = 1 - Random01() * (1 - cosMax), s = std::sqrt(std::max(0.0f, 1 - c * c)), a = Random01() * 2 * math::kPi;
      dir = rot * Vec3(s * std::cos(a), c, s * std::sin(a));
    }
    particles_.push_back({origin, dir * startSpeed, 0, std::max(1e-3f, startLifetime), startSize, startColor});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 g(0, -kGravity * gravityModifier, 0);
  // Live particles move before any are emitted, so a new one stays at its origin with age 0 until
  // the next step.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  // A burst fires in the step whose span [before, now) holds its time, so one at 0 fires with
  // the first step after Play.
  float before = time_;
  time_ += dt;
  for (const Burst& b : bursts)
    if (b.time >= before && b.time < std::min(time_, duration)) Emit(b.count);
  // The fraction carries over between steps: at 10 per second and 0.016 s steps each adds 0.16, so
  // the seventh reaches 1.12, emits one particle and keeps 0.12.
  emitAccumulator_ += rateOverTime * dt;
  int n = static_cast<int>(emitAccumulator_);
  emitAccumulator_ -= static_cast<float>(n);
  Emit(n);
  if (time_ >= duration) {
    if (looping && duration > 0) {
      // The overshoot belongs to the new cycle. With a duration of 5, a step from 4.99 to 5.01
      // leaves 0.01, and a burst at 0 must fire here because the next step's span starts at 0.01.
      time_ = std::fmod(time_, duration);
      for (const Burst& b : bursts)
        if (b.time >= 0 && b.time < time_) Emit(b.count);
    } else {
      emitting_ = false;
    }
  }
}

Bounds ParticleSystem::localBounds() const {
  if (particles_.empty()) return {transform().position(), Vec3(0)};
  Bounds b{particles_[0].position, Vec3(0)};
  float size = 0;
  for (const Particle& p : particles_) {
    b.Encapsulate(p.position);
    size = std::max(size, p.size);
  }
  b.extents += Vec3(size * 0.5f);
  return b;
}

void ParticleSystem::PrepareForCamera(const Camera& camera) {
  Mesh& m = *mesh_;
  m.Clear();
  if (particles_.empty()) return;
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  std::vector<uint32_t> tris;
  tris.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    m.positions.insert(m.positions.end(), {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u});
    m.uvs[0].insert(m.uvs[0].end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
    for (int k = 0; k < 4; ++k) m.colors.push_back(p.color);
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m.subMeshes = {std::move(tris)};
  m.SetBounds(localBounds());
  m.MarkChanged();
}

}  // namespace engine
