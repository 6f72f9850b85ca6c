#include "game/levels/track/LevelBake.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/SharedAssets.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "game/levels/track/BendoraTiling.h"
#include "game/levels/track/Bridge.h"
#include "game/levels/track/MeshBender.h"
#include "game/levels/track/MeshChunkBender.h"
#include "game/levels/track/TemplatePlacer.h"
#include "game/levels/track/TemplateRandomPlacer.h"

using engine::Object;

namespace LevelBake {

int RunBuilders(Object& root) {
  int ran = 0;
  for (auto* t : root.GetComponentsInChildren<BendoraTiling>()) {
    t->CreateMeshes();
    ++ran;
  }
  for (auto* b : root.GetComponentsInChildren<MeshBender>()) {
    b->ComputeIfNeeded();
    ++ran;
  }
  for (auto* b : root.GetComponentsInChildren<MeshChunkBender>()) {
    b->ComputeIfNeeded();
    ++ran;
  }
  for (auto* p : root.GetComponentsInChildren<TemplatePlacer>()) {
    p->Rebuild();
    ++ran;
  }
  for (auto* p : root.GetComponentsInChildren<TemplateRandomPlacer>()) {
    p->Rebuild();
    ++ran;
  }
  for (auto* b : root.GetComponentsInChildren<Bridge>()) {
    b->Rebuild();
    ++ran;
  }
  return ran;
}

namespace {

std::string PathName(const Object& o) {
  std::string s = o.name();
  for (const Object* p = o.parent(); p; p = p->parent()) s = p->name() + "/" + s;
  for (char& c : s)
    if (c == '/' || c == ' ' || c == ':') c = '_';
  return s;
}

}  // namespace

int SaveGeneratedMeshes(Object& root, const std::string& folder) {
  int written = 0;
  std::filesystem::path dir = std::filesystem::path(engine::Application::assetsPath()) / folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (auto* filter : root.GetComponentsInChildren<engine::MeshFilter>(true)) {
    const engine::MeshPtr& mesh = filter->sharedMesh;
    if (!mesh) continue;
    std::string path = engine::SharedAssets<engine::Mesh>::PathOf(mesh.get());
    if (path.empty() && mesh->vertexCount() > 0) {
      path = folder + "/" + PathName(filter->object());
      if (!engine::meshfile::Save(*mesh, (std::filesystem::path(engine::Application::assetsPath()) / (path + ".gltf")).string()))
        continue;
      engine::SharedAssets<engine::Mesh>::Add(path, mesh);
      ++written;
    }
    if (path.empty()) continue;
    // A collider made from this mesh loads from the same path (the loader converts it).
    if (auto* collider = filter->object().GetComponent<engine::MeshCollider>())
      if (collider->mesh && engine::SharedAssets<const engine::CollisionMesh>::PathOf(collider->mesh.get()).empty())
        engine::SharedAssets<const engine::CollisionMesh>::Add(path, collider->mesh);
  }
  return written;
}

}  // namespace LevelBake
