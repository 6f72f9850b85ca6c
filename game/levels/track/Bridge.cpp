/*
 * Builds a chain of hinged rigid pieces along a spline, with the first and last piece fixed and
 * the rest hanging between them. Enabling the bridge or changing the curve only marks it dirty;
 * the next late frame rebuilds it. A rebuild finds pieces by name and updates them in place, then
 * removes the ones it no longer needs.
 */
#include "game/levels/track/Bridge.h"

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/data/SharedAssets.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshCollision.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/track/GeneratedObjects.h"
#include "game/levels/track/TemplatePlacer.h"
#include "game/foundation/TransformData.h"

using engine::Object;
namespace math = engine::math;

// Copies the designer fields only. The subscription, the dirty flag and the cached hull are left
// out, so a copy subscribes for itself when it is enabled.
Bridge::Bridge(const Bridge& other)
    : engine::Component(other),
      spline(other.spline),
      segment(other.segment),
      material(other.material),
      segmentWeight(other.segmentWeight),
      breakJointForce(other.breakJointForce),
      segmentSpace(other.segmentSpace),
      springForce(other.springForce),
      springDamper(other.springDamper),
      segmentTransform(other.segmentTransform) {}

void Bridge::Register() {
  engine::Kind<Bridge>("Bridge")
      .Field("spline", &Bridge::spline)
      .Field("segment", &Bridge::segment)
      .Field("material", &Bridge::material)
      .Field("segmentWeight", &Bridge::segmentWeight)
      .Field("breakJointForce", &Bridge::breakJointForce)
      .Field("segmentSpace", &Bridge::segmentSpace)
      .Field("springForce", &Bridge::springForce)
      .Field("springDamper", &Bridge::springDamper)
      .Field("segmentTransform", &Bridge::segmentTransform)
      .Operation("SetDirty", &Bridge::SetDirty);
}

void Bridge::OnEnable() {
  // Remembers the spline actually subscribed to, so that `OnDisable` unsubscribes from that one
  // even if the `spline` field has been changed since.
  subscribed_ = spline;
  if (Spline* s = subscribed_.get()) s->CurveChanged.Add(this, &Bridge::SetDirty);
  isDirty_ = true;
}

void Bridge::OnDisable() {
  if (Spline* s = subscribed_.get()) s->CurveChanged.Remove(this, &Bridge::SetDirty);
  subscribed_.Reset();
}

void Bridge::OnLateFrame() {
  if (!isDirty_) return;
  // Cleared before the rebuild, so a change reported during it still causes another one. Several
  // changes within a frame cost a single rebuild.
  isDirty_ = false;
  Rebuild();
}

void Bridge::Rebuild() {
  Spline* s = spline.get();
  if (!s || !segment) {
    engine::Log::Warning(engine::Format("Bridge on '{0}': no spline or no segment mesh; nothing built", object().name()));
    return;
  }
  const engine::Bounds& b = segment->bounds();
  // A mesh 1.8 long with a space of 0.2 gives a pitch of 2; a spline of 20.6 then holds
  // round(10.3) = 10 steps.
  float pitch = b.size().z + segmentSpace;
  int n = pitch > 0 ? math::RoundToInt(s->Length / pitch) : 0;
  if (n < 1) {
    // No whole piece fits (or the pieces have no length): a bridge of one fixed piece is no
    // bridge, so nothing stands.
    engine::Log::Warning(engine::Format(
        "Bridge on '{0}': the spline ({1}) is too short for pieces of {2}; nothing built", object().name(), s->Length,
        pitch));
    generated::DestroyNotUsedObjects(object(), {});
    return;
  }
  // The collision mesh is converted again only when the segment mesh changes, not on every curve
  // edit.
  if (hullOf_ != segment.get()) {
    hull_ = engine::ToCollisionMesh(*segment);
    hullOf_ = segment.get();
  }
  const std::vector<std::type_index> bodyParts = {typeid(engine::MeshFilter), typeid(engine::MeshRenderer),
                                                  typeid(engine::MeshCollider), typeid(engine::Rigidbody)};
  std::vector<std::type_index> hingedParts = bodyParts;
  hingedParts.push_back(typeid(engine::HingeJoint));

  std::vector<Object*> pieces;
  engine::Rigidbody* previous = nullptr;
  // Both ends get a piece, so n steps make n + 1 pieces: 10 steps over 20.6 units place 11 pieces
  // 2.06 apart, spreading the rounding evenly.
  for (int i = 0; i <= n; ++i) {
    CurveSample sample = s->GetSampleAtDistance(math::Clamp01(static_cast<float>(i) / static_cast<float>(n)) * s->Length);
    // The index in the name is what lets the next rebuild find the same piece again.
    Object& piece = generated::FindOrCreateObject(object(), engine::Format("{0}segment", i));
    piece.transform().SetPositionAndRotation(placing::WorldPoint(*s, sample),
                                             sample.Rotation() * segmentTransform.Rotation());
    piece.transform().SetLocalScale(segmentTransform.Scale);
    generated::CreateOrGetComponent<engine::MeshFilter>(piece).sharedMesh = segment;
    generated::CreateOrGetComponent<engine::MeshRenderer>(piece).SetSharedMaterial(material);
    auto& collider = generated::CreateOrGetComponent<engine::MeshCollider>(piece);
    collider.mesh = hull_;
    collider.convex = true;
    auto& body = generated::CreateOrGetComponent<engine::Rigidbody>(piece);
    body.mass = segmentWeight;
    if (i == 0) {
      body.isKinematic = true;
      generated::RemoveUnusedComponents(piece, bodyParts);
    } else {
      auto& hinge = generated::CreateOrGetComponent<engine::HingeJoint>(piece);
      generated::RemoveUnusedComponents(piece, hingedParts);
      hinge.breakForce = breakJointForce;
      // Each hinge holds its piece to the one before, so the pieces must be built in order from
      // the first.
      hinge.connectedBody = previous;
      hinge.anchor = b.center;
      hinge.useSpring = true;
      hinge.spring.spring = springForce;  // the target angle it had is kept
      hinge.spring.damper = springDamper;
      // Assigned both ways because pieces are reused: when the bridge grows, the former last piece
      // must become movable again.
      body.isKinematic = i == n;
    }
    previous = &body;
    pieces.push_back(&piece);
  }
  // When the count drops from 10 steps to 7, pieces 8 to 10 are not in the list and go.
  generated::DestroyNotUsedObjects(object(), pieces);
}
