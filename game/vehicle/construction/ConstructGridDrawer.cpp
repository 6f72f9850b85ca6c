/*
 * While enabled, the component listens to the camera pre-cull event and submits its tiles afresh
 * on each call, so a changed zone or cell size shows at the next draw without any rebuild.
 */
#include "game/vehicle/construction/ConstructGridDrawer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/Registry.h"
#include "engine/render/RenderKinds.h"
#include "engine/render/Graphics.h"
#include "engine/render/Primitives.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/vehicle/construction/Grid.h"

void ConstructGridDrawer::OnEnable() {
  if (!mesh) mesh = engine::primitives::Quad(engine::Vec2(0.92f));
  if (!material) material = engine::Material::Create("Unlit/Transparent");
  // A sprite without a texture leaves the material's own texture in place.
  if (sprite.texture) material->SetTexture("_MainTex", sprite.texture);
  engine::Camera::onPreCull().Add(this, &ConstructGridDrawer::Draw);
}

void ConstructGridDrawer::OnDisable() { engine::Camera::onPreCull().Remove(this, &ConstructGridDrawer::Draw); }

void ConstructGridDrawer::Draw(engine::Camera& cam) {
  const Level* level = GameManager::CurrentLevel.get();
  if (!level || GameManager::GameStarted) return;
  auto [minX, maxX] = level->MinMaxXZone();
  auto [minY, maxY] = level->MinMaxYZone();
  // The upper bounds are exclusive, as in the grid's own zone test: minX = -2 and maxX = 3 draw
  // the five columns -2 to 2.
  for (int x = minX; x < maxX; ++x)
    for (int y = minY; y < maxY; ++y)
      engine::Graphics::DrawMesh(mesh, glm::translate(engine::Mat4(1.0f), Grid::CellToWorld({x, y})), material, 0, &cam);
}

void ConstructGridDrawer::Register() {
  engine::Kind<ConstructGridDrawer>("ConstructGridDrawer")
      .Field("mesh", &ConstructGridDrawer::mesh)
      .Field("material", &ConstructGridDrawer::material)
      .Field("sprite", &ConstructGridDrawer::sprite);
}
