/*
 * Turns marks stored in a mesh into a table of surface values and ties it to the id of the
 * object's collider. `Initialize` builds the table once and registers it. After that `OnEnable`
 * and `OnDisable` only hand the finished table to `PhysicsController` or take it back. An id of 0
 * means no collider was bound, and then nothing is registered or removed.
 */
#include "game/vehicle/physics/GenerateCustomCollider.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/vehicle/physics/PhysicsController.h"

GenerateCustomCollider::GenerateCustomCollider(const GenerateCustomCollider& other)
    : engine::Component(other),
      maxImpulse(other.maxImpulse),
      friction(other.friction),
      breakForce(other.breakForce),
      wheelCoupling(other.wheelCoupling) {}

CustomCollider GenerateCustomCollider::BuildTable(const engine::Mesh& mesh) const {
  const std::vector<uint32_t> indices = mesh.AllTriangles();
  const std::vector<engine::Vec2>& uv2 = mesh.uvs[1];
  const size_t n = indices.size() / 3;
  CustomCollider table;
  // Entry t is the value `PhysicsController` reads for face index t, so the table must keep the
  // order of the mesh's triangles. Faces start as ordinary and stay so unless a mark below says
  // otherwise.
  table.MaxImpulses.assign(n, -1.0f);
  table.WheelCoupling.assign(n, -1.0f);
  for (size_t t = 0; t < n; ++t) {
    const uint32_t first = indices[3 * t];
    if (first >= uv2.size()) continue;
    // In double, so a mark stored as 0.1f (a little above a tenth) is not below 0.1.
    const double y = uv2[first].y;
    // A mark of 0.05 gives a soft face with coupling 1 whatever the designer values are, 0.3 takes
    // `maxImpulse` and `wheelCoupling`, and 0.7 leaves both at -1.
    if (y < 0.1) {
      table.MaxImpulses[t] = 0.01f;
      table.WheelCoupling[t] = 1.0f;
    } else if (y < 0.5) {
      table.MaxImpulses[t] = maxImpulse;
      table.WheelCoupling[t] = wheelCoupling;
    }
  }
  table.Friction = friction;
  table.BreakForce = breakForce;
  return table;
}

void GenerateCustomCollider::Initialize() {
  if (_initialized) return;
  // Set before the checks, so a missing mesh or collider is not tried again by a later call.
  _initialized = true;
  auto* filter = object().GetComponent<engine::MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  _customCollider = BuildTable(*filter->sharedMesh);
  auto* collider = object().GetComponent<engine::Collider>();
  if (!collider) {
    engine::Log::Warning("GenerateCustomCollider on '" + object().name() + "': no collider; the surface stays ordinary");
    return;
  }
  _instanceID = collider->instanceId();
  collider->hasModifiableContacts = true;
  RegisterIfPlaying();
}

void GenerateCustomCollider::RegisterIfPlaying() const {
  // The registry stores its own copy, so later changes to the designer fields or to this table do
  // not reach a registered surface.
  if (_instanceID != 0 && engine::Application::isPlaying()) PhysicsController::Registry(_instanceID, _customCollider);
}

void GenerateCustomCollider::OnEnable() {
  // Before `Initialize` there is no table to hand over; that call registers by itself.
  if (_initialized) RegisterIfPlaying();
}

void GenerateCustomCollider::OnDisable() {
  if (_instanceID != 0) PhysicsController::UnRegistryCollider(_instanceID);
}

void GenerateCustomCollider::Register() {
  engine::Kind<GenerateCustomCollider>("GenerateCustomCollider")
      .Field("maxImpulse", &GenerateCustomCollider::maxImpulse)
      .Field("friction", &GenerateCustomCollider::friction)
      .Field("breakForce", &GenerateCustomCollider::breakForce)
      .Field("wheelCoupling", &GenerateCustomCollider::wheelCoupling);
}
