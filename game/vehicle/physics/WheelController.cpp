#include "game/vehicle/physics/WheelController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/SoundUtils.h"
#include "game/vehicle/physics/PhysicsController.h"

namespace {
// Velocity and its direction, with no direction below 1e-5 m/s.
struct Motion {
  engine::Vec3 v{0};
  float speed = 0;
  engine::Vec3 dir{0};
};
Motion MotionOf(const engine::Rigidbody* rb) {
  Motion m;
  if (!rb) return m;
  m.v = rb->velocity();
  m.speed = glm::length(m.v);
  if (m.speed > 1e-5f) m.dir = m.v / m.speed;
  return m;
}
}  // namespace

WheelController::WheelController(const WheelController& other)
    : engine::Component(other), radius(other.radius), clip(other.clip) {}

engine::ParticleSystem* WheelController::BrakeDust() const { return _brakeDust.get(); }
engine::Transform* WheelController::Visual() const {
  engine::Object* o = _visual.get();
  return o ? &o->transform() : nullptr;
}
engine::Rigidbody* WheelController::Body() const { return _rb.get(); }

void WheelController::OnCreate() {
  engine::Object& self = object();
  // 1. The brake strength comes from the first provider on this object or above it.
  for (engine::Object* o = &self; o && !_breakForceProvider; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (auto* p = dynamic_cast<IBreakForceProvider*>(c.get())) {
        _breakForceProvider = p;
        _breakForceProviderOwner = c.get();
        break;
      }
    }
  }
  // 2. The dust effect, when the game ships one (a missing one is no fault: the wheel still
  // brakes and spins).
  std::string why;
  if (engine::Asset* asset = engine::Resources::LoadAsset(kBrakeDustPath, &why)) {
    auto* tpl = dynamic_cast<engine::Template*>(asset);
    engine::ParticleSystem* ps = tpl && tpl->root() ? tpl->root()->GetComponent<engine::ParticleSystem>() : nullptr;
    if (ps) {
      engine::Object* copy = engine::Object::Instantiate(*tpl->root(), &self);
      copy->transform().SetLocalPosition(engine::Vec3(-radius, 0, 0));
      copy->transform().SetLocalEulerAngles(engine::Vec3(0, -5, 0));
      _brakeDust = copy->GetComponent<engine::ParticleSystem>();
    } else {
      engine::Log::Warning(std::string("WheelController: '") + kBrakeDustPath + "' is not a particle-system template");
    }
  }
  // 3. Its own body and the spinning visible wheel.
  _rb = self.GetComponent<engine::Rigidbody>();
  _visual = self.childCount() > 0 ? self.child(0) : nullptr;
  // 4. A frictionless touch on every surface: Minimum takes this material's 0 whatever the other.
  if (auto* collider = self.GetComponent<engine::Collider>()) {
    collider->material = engine::PhysicsMaterial::Make(0, 0, 0, engine::CombineMode::Minimum, engine::CombineMode::Minimum);
    collider->hasModifiableContacts = true;
  } else {
    engine::Log::Warning("WheelController on '" + self.name() + "': no collider on the wheel");
  }
  // 5. One wheel per body; a second wheel on the same body leaves the first registered.
  if (engine::Rigidbody* rb = _rb.get()) {
    if (PhysicsController::Wheels.emplace(rb->instanceId(), this).second) _registeredId = rb->instanceId();
  } else {
    engine::Log::Warning("WheelController on '" + self.name() + "': no rigid body; the wheel takes no part");
  }
}

void WheelController::Fire(float amount, bool hold) {
  IBreakForceProvider* provider = _breakForceProviderOwner ? _breakForceProvider : nullptr;
  if (hold || !provider) {
    _breakForce = 0;
    return;
  }
  const float full = provider->BreakWheelForce();
  _breakForce = full + std::clamp(amount, 0.0f, 1.0f) * (0.0f - full);
}

void WheelController::OnFrame() {
  const Motion m = MotionOf(_rb.get());
  const float dt = engine::Time::deltaTime();
  // The documented rate |v|/(π·r)·60 degrees per second (about a third of true rolling).
  if (engine::Transform* visual = Visual(); visual && radius > 0 && std::isfinite(radius)) {
    const float degrees = m.speed * -glm::dot(m.dir, _normal) / (radius * std::numbers::pi_v<float>) * 60.0f * dt;
    if (degrees != 0 && std::isfinite(degrees)) visual->Rotate(engine::Vec3(0, -1, 0), degrees);
  }
  if (engine::ParticleSystem* dust = _brakeDust.get()) {
    dust->startSize = 0.7f * std::min(m.speed / 10.0f, 1.0f);
    if (m.speed > 2 && _brakeForce > 3) {
      // "Playing" is emitting: a stopped effect whose last particles are still out starts again.
      if (!dust->isEmitting()) dust->Play();
    } else if (dust->isEmitting()) {
      // Emission stops; the particles already out live on.
      dust->Stop(true, engine::StopBehavior::StopEmitting);
    }
  }
}

void WheelController::OnStep() {
  _break = 0;
  _coupling = 1;
  _brakeForce = 0;
}

void WheelController::OnContactBegin(const engine::Contact& contact) {
  if (!clip || !contact.object || contact.object->tag() != "Road") return;
  SoundManager* sounds = SoundManager::Instance.get();
  if (!sounds) return;
  const float x = glm::length(contact.impulse);
  if (!(x > sounds->MinImpulse)) return;
  // No scale set: the loudest the sound may be.
  float volume = sounds->MaxImpulse > 0 ? (x - sounds->MinImpulse) / sounds->MaxImpulse : 0.5f;
  volume = std::clamp(volume, 0.0f, 0.5f);
  SoundUtils::Play(clip, transform().position(), volume);
}

void WheelController::OnContactStay(const engine::Contact& contact) {
  if (contact.points.empty()) {
    _brakeForce = 0;
    return;
  }
  const engine::ContactPoint& first = contact.points.front();
  _normal = glm::cross(first.normal, engine::Vec3(0, 0, 1));
  _contactPoint = first.point;
  if (engine::ParticleSystem* dust = _brakeDust.get()) dust->transform().SetPosition(_contactPoint);
  engine::Rigidbody* rb = _rb.get();
  if (!rb) return;
  const Motion m = MotionOf(rb);
  const float g = -glm::dot(m.dir, _normal) * std::min(m.speed, 1.0f);
  const engine::Vec3 brake = _normal * g * (_coupling * _breakForce);
  _brakeForce = glm::length(brake);
  rb->AddForceAtPosition(brake, _contactPoint, engine::ForceMode::Force);
  rb->AddForceAtPosition(-m.v * _break, _contactPoint, engine::ForceMode::Force);
}

void WheelController::OnTeardown() {
  if (_registeredId == 0) return;
  auto it = PhysicsController::Wheels.find(_registeredId);
  if (it != PhysicsController::Wheels.end() && it->second.address() == this) PhysicsController::Wheels.erase(it);
  _registeredId = 0;
}

void WheelController::Register() {
  engine::Kind<WheelController>("WheelController").Field("radius", &WheelController::radius).Field("clip", &WheelController::clip);
}
