#pragma once
// The level tool's bake of an opened scene: run every builder now (as the level editor would),
// write every generated mesh so that the saved scene refers to it, save the scene. Exact and
// stable: only files whose bytes change are written, meshes no longer generated are removed,
// and baking an unchanged scene again changes no byte.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace LevelBake {

/// Every builder at or below `root`, in dependency order: tilings create their benders, the
/// benders and chunk benders compute, placers and bridges rebuild. Returns the builders run.
int RunBuilders(engine::Object& root);

/// What one bake did. Files are named under the assets folder
/// ("meshes/generated/SampleTrack/Chunk0.glb").
struct Report {
  int builders = 0;
  /// Time spent running the builders.
  double milliseconds = 0;
  std::vector<std::string> written, unchanged, removed;
  /// The scene file was written (its text changed).
  bool sceneSaved = false;
  /// One line per file that could not be written or removed; empty when all went well.
  std::vector<std::string> failures;
  bool ok() const { return failures.empty(); }
};

/// Bakes `scene` (opened from its file, in edit mode):
/// 1. runs every builder; objects and components they make afresh take the file ids their
///    places had, so the saved scene keeps its ids;
/// 2. writes each generated mesh (one made in code, or one of `folder` a builder may have
///    changed) as binary glTF under the resource folder `folder` when its bytes differ from the
///    file's, and names it, with the collider meshes made from it, so the scene saves its path;
/// 3. saves the scene, unless its text is unchanged;
/// 4. removes the files of the meshes under `folder` that the scene used before and no longer
///    does (and older .gltf/.bin files of the meshes now written as .glb).
/// A mesh that cannot be written stops the bake before the scene is saved: the files on disk
/// stay consistent with the old scene.
Report Bake(engine::Scene& scene, const std::string& folder);

}  // namespace LevelBake
