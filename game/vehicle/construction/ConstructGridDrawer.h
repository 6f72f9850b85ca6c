#pragma once
// Draws the current level's build zone as tiles on the grid plane while the player builds: one
// mesh draw per cell for each camera just before it culls, no scene objects.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

class ConstructGridDrawer : public engine::Component {
 public:
  /// The tile drawn for one cell (a unit quad facing the build camera when not set).
  engine::MeshPtr mesh;
  /// The tile's material ("Unlit/Transparent" when not set).
  engine::MaterialPtr material;
  /// Its texture becomes the material's "_MainTex".
  engine::Sprite sprite;

  ConstructGridDrawer() = default;
  ConstructGridDrawer(const ConstructGridDrawer& other)
      : engine::Component(other), mesh(other.mesh), material(other.material), sprite(other.sprite) {}

  /// Queues the tiles for `cam` (nothing without a level or once the run started).
  void Draw(engine::Camera& cam);

  void OnEnable() override;
  void OnDisable() override;

  static void Register();
};
