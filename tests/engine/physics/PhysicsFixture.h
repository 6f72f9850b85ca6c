#pragma once
// A headless runtime with the physics module, one physics step per frame, and small builders
// for the scenes the tests need.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

/// Counts what physics tells its object.
class Recorder : public Component {
 public:
  int begins = 0, stays = 0, exits = 0;
  int triggerBegins = 0, triggerStays = 0, triggerExits = 0;
  int breaks = 0;
  float breakForce = 0;
  float breakTime = -1;
  std::vector<Vec3> impulses;  // one per begin or stay, in order
  std::vector<float> times;    // fixed time of each begin or stay
  Contact last;

  void OnContactBegin(const Contact& c) override {
    ++begins;
    Record(c);
  }
  void OnContactStay(const Contact& c) override {
    ++stays;
    Record(c);
  }
  void OnContactExit(const Contact& c) override {
    ++exits;
    last = c;
  }
  void OnTriggerBegin(Collider&) override { ++triggerBegins; }
  void OnTriggerStay(Collider&) override { ++triggerStays; }
  void OnTriggerExit(Collider&) override { ++triggerExits; }
  void OnJointBreak(float force) override {
    ++breaks;
    breakForce = force;
    breakTime = Time::fixedTime();
  }

 private:
  void Record(const Contact& c) {
    impulses.push_back(c.impulse);
    times.push_back(Time::fixedTime());
    last = c;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : runner_(Options()) { runner_.SetDelta(0.02f); }

  static RuntimeOptions Options() {
    RuntimeOptions o;
    o.modules.push_back(PhysicsModule());
    return o;
  }

  /// `steps` physics steps (one per frame).
  void Steps(int steps) { runner_.Step(steps); }

  /// A static box whose top face is at y = `top`.
  Object* Floor(float top = 0, Vec3 size = Vec3(40, 1, 40)) {
    Object* o = Object::Create("Floor");
    o->transform().SetPosition(Vec3(0, top - size.y * 0.5f, 0));
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }

  Object* Box(const char* name, Vec3 at, float mass = 1, Vec3 size = Vec3(1)) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    o->AddComponent<Rigidbody>()->mass = mass;
    return o;
  }

  Object* Ball(const char* name, Vec3 at, float mass = 1, float radius = 0.5f) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<Rigidbody>()->mass = mass;
    return o;
  }

  /// A flat grid of `n`×`n` unit quads on y = 0 centred on the origin, two triangles each.
  static std::shared_ptr<CollisionMesh> Grid(int n, float cell = 1) {
    auto m = std::make_shared<CollisionMesh>();
    float o = -n * cell * 0.5f;
    for (int z = 0; z <= n; ++z)
      for (int x = 0; x <= n; ++x) m->vertices.emplace_back(o + x * cell, 0, o + z * cell);
    auto v = [n](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        // Clockwise seen from above: front faces point up in a left-handed world.
        m->indices.insert(m->indices.end(), {v(x, z), v(x, z + 1), v(x + 1, z + 1)});
        m->indices.insert(m->indices.end(), {v(x, z), v(x + 1, z + 1), v(x + 1, z)});
      }
    return m;
  }

  Object* MeshGround(std::shared_ptr<const CollisionMesh> mesh, bool modifiable) {
    Object* o = Object::Create("Ground");
    auto* mc = o->AddComponent<MeshCollider>();
    mc->mesh = std::move(mesh);
    mc->hasModifiableContacts = modifiable;
    return o;
  }

  HeadlessRunner runner_;
};

}  // namespace engine::test
