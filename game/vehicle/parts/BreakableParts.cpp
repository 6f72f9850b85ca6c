// The parts that break on hard impacts: the breakable base, the preset box, the explosive box
// and the driver.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/MoneyReward.h"
#include "game/vehicle/parts/BoxPartType.h"
#include "game/vehicle/parts/DestroyAudio.h"
#include "game/vehicle/parts/HitSound.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "game/vehicle/parts/TntPart.h"

// --- BreakablePart ---

const std::function<bool(const engine::Contact&)>& BreakablePart::DestroyCheckFunc() {
  // The closure reads DestroyForce() at each test, so a threshold set later, as
  // MainPart::Initialize does, applies without rebuilding it. It captures `this`, and the copy
  // constructor leaves it out, so a copied part builds its own instead of testing against the
  // original.
  if (!_destroyCheckFunc)
    _destroyCheckFunc = [this](const engine::Contact& c) { return glm::length(c.impulse) > DestroyForce(); };
  return _destroyCheckFunc;
}

void BreakablePart::OnContactBegin(const engine::Contact& contact) {
  // It stays switched on until its joints are heard breaking; a second hit in that time (or in
  // the same step) must not explode it again.
  if (_exploded) return;
  // Raised before the filters below, so contacts with other parts, or too soft to break anything,
  // still reach the listeners.
  OnHit.Raise(contact);
  const float impulse = glm::length(contact.impulse);
  const engine::Object* other = contact.collider ? &contact.collider->object() : nullptr;
  if (other && other->CompareTag("Debug")) engine::Log::Info("Debug: " + engine::Format("{0}", impulse));
  if (other) {
    const int layer = other->layer();
    if (layer == engine::Layers::NameToLayer("Part") || layer == engine::Layers::NameToLayer("Decor")) return;
  }
  if (MoneyReward::UseChit) return;
  // The comparison is strict: with the base threshold of 10, an impulse of (6, 8, 0) has length 10
  // and does not break the part.
  if (!DestroyCheckFunc()(contact)) return;
  engine::Log::Info(engine::Format("{0}: {1}", object().name(), impulse));
  Explosion();
  // Switches the part off at once if no joint break is outstanding; otherwise OnJointBreak repeats
  // the test as the breaks arrive.
  SwitchOffWhenJointsHeard();
}

// The flags are set first, so whatever reacts to the later steps finds the part already exploded.
// OnBreak comes last, when the debris is already active. Child 0 is taken for the visible body, so
// set-up code must not insert another child ahead of it.
void BreakablePart::Explosion() {
  _exploded = true;
  _broken = true;
  BreakJoints();
  if (engine::Rigidbody* body = MainBody()) engine::Object::Destroy(body);
  if (auto* collider = object().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  if (engine::Object* visible = object().child(0)) engine::Object::Destroy(visible);
  if (engine::Object* pieces = Debris()) pieces->SetActive(true);
  OnBreak.Raise();
}

void BreakablePart::OnJointBreak(float force) {
  Part::OnJointBreak(force);
  ++_jointBreaksHeard;
  // A break before the explosion is only counted; the part stays on and can still explode.
  if (_exploded) SwitchOffWhenJointsHeard();
}

void BreakablePart::SwitchOffWhenJointsHeard() {
  // With three entries in _joints, the third break heard switches the part off; with none, 0 >= 0
  // does so at the first call.
  if (_jointBreaksHeard >= static_cast<int>(_joints.size())) SetEnabled(false);
}

// --- MainPart ---

namespace {
/// A child named `name` with an audio source.
engine::Object* SoundChild(engine::Object& parent, const std::string& name) {
  engine::Object* o = engine::Object::Create(name, &parent);
  o->AddComponent<engine::AudioSource>();
  return o;
}

/// A copy of `tpl` under `parent` at its origin, unturned.
engine::Object* CopyInside(const engine::Object& tpl, engine::Object& parent) {
  engine::Object* o = engine::Object::Instantiate(tpl, &parent);
  o->transform().SetLocalPosition(engine::Vec3(0));
  o->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  return o;
}
}  // namespace

void MainPart::Initialize(int id, const BoxPartType* partType, engine::Object* child, bool useStar) {
  // The count rises only on the change from no star to star, so a repeated set-up does not count
  // the same box twice. LoseStar reverses this step.
  if (useStar && !_useStar) {
    _useStar = true;
    SetPartCount(PartCount() + 1);
  }
  _idMainPart = id;
  engine::Object& root = object();
  if (!partType) {
    engine::Log::Error("MainPart '" + root.name() + "' (blueprint entry " + std::to_string(id) +
                       "): no box type; it keeps its template's look and strength");
  } else {
    // Looked up before the decoration and debris copies are added, so the search cannot pick up a
    // mesh holder or renderer of theirs.
    auto* holder = root.GetComponentInChildren<engine::MeshFilter>(true);
    auto* renderer = root.GetComponentInChildren<engine::MeshRenderer>(true);
    if (!holder || !renderer) {
      engine::Log::Error("MainPart '" + root.name() + "': no " + (holder ? "renderer" : "mesh holder") +
                         " for the box type's look; the look is kept");
    } else {
      // A type without a mesh keeps the template's shape, whereas its material list is applied in
      // either case.
      if (partType->Mesh()) holder->sharedMesh = partType->Mesh();
      renderer->SetSharedMaterials(partType->Materials());
    }
    if (engine::Rigidbody* body = MainBody()) body->mass = partType->Mass();
    breakForce = partType->BreakForce();
    const auto& breaks = partType->DestroySound();
    if (breaks.empty()) {
      engine::Log::Error("MainPart '" + root.name() + "': box type '" + partType->path() +
                         "' has no destroy sound; the box breaks silently");
    } else {
      engine::Object* o = SoundChild(root, "Destroy sound");
      auto* audio = o->AddComponent<DestroyAudio>();
      audio->Init(breaks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(breaks.size())))]);
    }
    for (const TagHitSound& hit : partType->HitSounds()) {
      engine::Object* o = SoundChild(root, "Hit sound: " + hit.Tag);
      o->AddComponent<HitSound>()->Init(hit);
    }
    if (child) CopyInside(*child, root);
    // Keeps the copy, not the type's template, since Explosion switches on what Debris() returns.
    // Nothing here hides the copy; its active state stays as Instantiate leaves it.
    if (const engine::Object* pieces = partType->Debris().get()) _debris = CopyInside(*pieces, root);
    _destroyForce = partType->DestroyForce();
  }
  // Runs after the assignments above so that the part set-up meets the final mass, break force and
  // children.
  SetUp();
  GameManager::OnLateGameStart.Add(this, &MainPart::CheckPlayerConnection);
}

// Reached from an explosion, a joint break and the failed driver check. The flag lets the count
// drop once: an explosion followed by two joint breaks lowers it by one, not three.
void MainPart::LoseStar() {
  if (!_useStar) return;
  SetPartCount(PartCount() - 1);
  _useStar = false;
}

// The star goes before the base breaks the box, so OnBreak listeners already see the lowered
// count.
void MainPart::Explosion() {
  LoseStar();
  BreakablePart::Explosion();
}

// One broken joint is enough to forfeit the star, even while others still hold.
void MainPart::OnJointBreak(float force) {
  LoseStar();
  BreakablePart::OnJointBreak(force);
}

void MainPart::CheckPlayerConnection() {
  GameManager::OnLateGameStart.Remove(this, &MainPart::CheckPlayerConnection);
  if (!RecCheckPlayerConnection(this)) LoseStar();
}

// Covers a box torn down before the late launch event, when CheckPlayerConnection has not yet
// removed the listener.
void MainPart::OnTeardown() {
  GameManager::OnLateGameStart.Remove(this, &MainPart::CheckPlayerConnection);
  BreakablePart::OnTeardown();
}

// --- TntPart ---

namespace {
/// Seconds until every particle system of `effect` has emitted its cycle and its last particle
/// has died.
float PlayLength(const engine::Object& effect) {
  // Systems of 2 s + 0.5 s and 1 s + 3 s give 4, the longest sum; an effect without particle
  // systems gives 0.
  float length = 0;
  for (const engine::ParticleSystem* p : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
    length = std::max(length, p->duration + p->startLifetime);
  return length;
}
}  // namespace

void TntPart::Explosion() {
  MainPart::Explosion();
  const engine::Vec3 centre = transform().position();
  if (const engine::Object* tpl = particles.get()) {
    // Created without a parent, so the effect does not depend on the box's object and is removed
    // by its own timer.
    engine::Object* effect = engine::Object::Instantiate(*tpl, centre, engine::Quat(1, 0, 0, 0), nullptr);
    engine::Object::Destroy(effect, PlayLength(*effect));
  }
  // The hits go into a member buffer, so one blast reaches no more colliders than it has room for.
  const int found = engine::Physics::OverlapSphere(centre, explosionRadius, std::span<engine::Collider*>(_colliders));
  for (int i = 0; i < found; ++i) {
    engine::Collider* c = _colliders[static_cast<size_t>(i)];
    if (engine::Rigidbody* body = c ? c->attachedRigidbody() : nullptr)
      body->AddExplosionForce(explosionForce, centre, explosionRadius, 0, engine::ForceMode::Force);
  }
  // Cleared so that the buffer keeps no pointers to colliders that may be destroyed before its
  // next use.
  _colliders.fill(nullptr);
}

// --- PlayerPart ---

void PlayerPart::Initialize(int id, const BoxPartType* partType, engine::Object*, bool) {
  // Only the id and the impact threshold are taken from the placement; the decoration and star
  // arguments are ignored.
  _idMainPart = id;
  if (!partType) {
    engine::Log::Error("PlayerPart '" + object().name() + "' (blueprint entry " + std::to_string(id) +
                       "): no box type; its impact threshold stays 0");
    return;
  }
  _destroyForce = partType->DestroyForce();
}

void PlayerPart::OnCreate() {
  Part::OnCreate();
  Instance = this;
  OnBreak.Add(this, &PlayerPart::Break);
}

void PlayerPart::OnTeardown() {
  Part::OnTeardown();
  OnBreak.Remove(this, &PlayerPart::Break);
}

// Runs from OnBreak, the last step of the base explosion, after the visible body was given up for
// destruction.
void PlayerPart::Break() {
  if (engine::Object* r = ragdoll.get()) r->SetActive(true);
}

// No finite impulse exceeds infinity, so a strict test against this value fails. A later
// Initialize with a box type would overwrite it.
void PlayerPart::UseBalloon() { _destroyForce = std::numeric_limits<float>::infinity(); }
