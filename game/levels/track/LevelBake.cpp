/*
 * Runs a scene's generators, stores the meshes they made as files and saves the scene that refers
 * to them. Bake first notes the mesh paths and file ids in use, then calls RunBuilders on each
 * root, and WriteMeshes gives the generated meshes their paths in SharedAssets. The scene is saved
 * only after that, because it stores those paths, and stale files go last. One Report passes
 * through the steps, and a failure in writing or saving ends the bake.
 */
#include "game/levels/track/LevelBake.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"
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
  // Each kind is looked up only after the previous kind has run, so benders created by
  // CreateMeshes are found by the loops that follow; gathering all builders up front would miss
  // them.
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

namespace fs = std::filesystem;
using engine::Mesh;
using engine::SharedAssets;

std::string PathName(const Object& o) {
  std::string s = o.name();
  for (const Object* p = o.parent(); p; p = p->parent()) s = p->name() + "/" + s;
  // Separators are flattened after joining, so "Track/Chunk 0" becomes "Track_Chunk_0". Different
  // objects can end up with the same name; WriteMeshes tells them apart with a number.
  for (char& c : s)
    if (c == '/' || c == ' ' || c == ':') c = '_';
  return s;
}

std::string FileOf(const std::string& resource, const char* extension) {
  return (fs::path(engine::Application::assetsPath()) / (resource + extension)).string();
}

// The added slash keeps sibling folders out: with folder "meshes/generated", the path
// "meshes/generated2/a" does not match, and neither does an empty path.
bool InFolder(const std::string& path, const std::string& folder) { return path.rfind(folder + "/", 0) == 0; }

std::vector<engine::MeshFilter*> Filters(const std::vector<Object*>& roots) {
  std::vector<engine::MeshFilter*> out;
  for (Object* r : roots)
    for (auto* f : r->GetComponentsInChildren<engine::MeshFilter>(true)) out.push_back(f);
  return out;
}

// The generated meshes the scene names now: render meshes and collider meshes in `folder`.
std::set<std::string> NamedInFolder(const std::vector<Object*>& roots, const std::string& folder) {
  std::set<std::string> out;
  for (Object* r : roots) {
    for (auto* f : r->GetComponentsInChildren<engine::MeshFilter>(true))
      if (std::string p = SharedAssets<Mesh>::PathOf(f->sharedMesh.get()); InFolder(p, folder)) out.insert(p);
    for (auto* c : r->GetComponentsInChildren<engine::MeshCollider>(true))
      if (std::string p = SharedAssets<const engine::CollisionMesh>::PathOf(c->mesh.get()); InFolder(p, folder))
        out.insert(p);
  }
  return out;
}

void Remove(const std::string& file, const std::string& name, Report& report) {
  std::error_code ec;
  // A missing file counts as done, since Bake tries every extension a mesh might have been stored
  // under.
  if (!fs::exists(file, ec)) return;
  if (fs::remove(file, ec)) report.removed.push_back(name);
  else report.failures.push_back("cannot remove " + file + ": " + ec.message());
}

// Writes every generated mesh whose bytes changed; returns the resource paths produced.
std::set<std::string> WriteMeshes(const std::vector<Object*>& roots, const std::string& folder, Report& report) {
  std::map<std::string, const Mesh*> produced;
  for (engine::MeshFilter* filter : Filters(roots)) {
    const engine::MeshPtr& mesh = filter->sharedMesh;
    if (!mesh) continue;
    std::string path = SharedAssets<Mesh>::PathOf(mesh.get());
    auto* collider = filter->object().GetComponent<engine::MeshCollider>();
    if (!path.empty() && !InFolder(path, folder)) {
      // A designer's mesh: a collider made from it loads from the same path (the loader converts it).
      if (collider && collider->mesh && SharedAssets<const engine::CollisionMesh>::PathOf(collider->mesh.get()).empty())
        SharedAssets<const engine::CollisionMesh>::Add(path, collider->mesh);
      continue;
    }
    if (mesh->vertexCount() == 0) {
      // Nothing was built here: the scene saves no mesh, and the old file goes as stale.
      SharedAssets<Mesh>::Forget(mesh.get());
      if (collider && collider->mesh) SharedAssets<const engine::CollisionMesh>::Forget(collider->mesh.get());
      continue;
    }
    // A mesh gets a new name when it has none or when another mesh has already claimed its path in
    // this bake. Two objects whose names both flatten to A get folder/A and folder/A_2.
    if (auto it = produced.find(path); path.empty() || (it != produced.end() && it->second != mesh.get())) {
      std::string base = folder + "/" + PathName(filter->object());
      path = base;
      for (int n = 2; produced.count(path); ++n) path = base + "_" + std::to_string(n);
    }
    // Filters sharing one mesh arrive here with the same path, so the file is encoded and written
    // once; the later ones only register their collider mesh.
    if (!produced.count(path)) {
      produced[path] = mesh.get();
      // Named as a load of its file names it, so a first bake and a bake of the loaded scene
      // write the same bytes.
      mesh->name = fs::path(path).filename().string();
      std::string bytes;
      const std::string name = path + ".glb";
      if (!engine::meshfile::Encode(*mesh, bytes)) {
        report.failures.push_back("cannot encode the mesh of '" + filter->object().name() + "' for " + name);
        continue;
      }
      const std::string file = FileOf(path, ".glb");
      if (std::optional<std::string> old = engine::ReadWholeFile(file); old && *old == bytes) {
        report.unchanged.push_back(name);
      } else if (std::string why; engine::WriteFileAtomically(file, bytes, &why)) {
        report.written.push_back(name);
      } else {
        report.failures.push_back(why);
        continue;
      }
      // Registered only once the file holds these bytes; both failure branches above skip this,
      // and the collider's registration with it.
      SharedAssets<Mesh>::Add(path, mesh);
    }
    if (collider && collider->mesh) SharedAssets<const engine::CollisionMesh>::Add(path, collider->mesh);
  }
  std::set<std::string> out;
  for (const auto& [path, mesh] : produced) out.insert(path);
  return out;
}

}  // namespace

Report Bake(engine::Scene& scene, const std::string& folder) {
  Report report;
  const std::vector<Object*> roots = scene.roots();
  // Read before the builders run: they may replace the scene's meshes, and the paths noted here
  // decide at the end which files have gone stale.
  const std::set<std::string> before = NamedInFolder(roots, folder);
  const engine::SceneFile::IdPlaces ids = engine::SceneFile::RecordIds(roots);

  auto start = std::chrono::steady_clock::now();
  for (Object* r : roots) report.builders += RunBuilders(*r);
  report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  engine::SceneFile::ReuseIds(roots, ids);

  std::error_code ec;
  fs::create_directories(fs::path(engine::Application::assetsPath()) / folder, ec);
  const std::set<std::string> produced = WriteMeshes(roots, folder, report);
  // Any failed mesh ends the bake here, with the scene unsaved and no stale file removed.
  if (!report.ok()) return report;
  if (!engine::SceneLoader::SaveScene(scene, &report.sceneSaved)) {
    report.failures.push_back("cannot save the scene " + engine::Resources::FileOf(scene.path()));
    return report;
  }
  // Only now that the scene no longer names them.
  for (const std::string& path : before)
    if (!produced.count(path))
      for (const char* ext : {".glb", ".gltf", ".bin"}) Remove(FileOf(path, ext), path + ext, report);
  // With before = {A, B} and produced = {A}, the loop above removes B's files under all three
  // extensions, while this one removes A.gltf and A.bin and leaves A.glb, which the scene now
  // names.
  for (const std::string& path : produced)
    for (const char* ext : {".gltf", ".bin"}) Remove(FileOf(path, ext), path + ext, report);
  return report;
}

}  // namespace LevelBake
