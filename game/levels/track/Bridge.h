#pragma once
// A rope bridge along a spline: n + 1 rigid pieces of one mesh, each hinged to the one before
// with a breakable spring, the first and the last held kinematic. Rebuilds in the late frame
// after the spline changed (and once after it is switched on); existing pieces of the same
// names are reconfigured in place.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/foundation/TransformData.h"
#include "game/levels/track/Spline.h"

class Bridge : public engine::Component {
 public:
  engine::Ref<Spline> spline;
  /// One piece; its z extent is the piece length, its bounds centre the hinge anchor.
  engine::MeshPtr segment;
  engine::MaterialPtr material;
  /// Mass of every piece (0 is raised to the physics layer's minimum: set a real mass).
  float segmentWeight = 0;
  /// Break force of every hinge, N (0 breaks at once: set a real force).
  float breakJointForce = 0;
  /// Gap between pieces along the spline.
  float segmentSpace = 0;
  float springForce = 10;
  float springDamper = 1;
  /// Euler turns each piece in the spline frame; Scale is each piece's local scale.
  DataExtension::TransformData segmentTransform;

  Bridge() = default;
  Bridge(const Bridge& other);

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;

  void SetDirty() { isDirty_ = true; }
  void Rebuild();

  static void Register();

 private:
  bool isDirty_ = false;
  engine::Ref<Spline> subscribed_;
  std::shared_ptr<const engine::CollisionMesh> hull_;
  const engine::Mesh* hullOf_ = nullptr;
};
