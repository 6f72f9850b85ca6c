#pragma once
// The level tool's two passes over an opened scene: run every builder now (as the level editor
// would), then name and write every generated mesh so that the saved scene refers to it.
#include <string>

#include "engine/core/Object.h"

namespace LevelBake {

/// Every builder at or below `root`, in dependency order: tilings create their benders, the
/// benders and chunk benders compute, placers and bridges rebuild. Returns the builders run.
int RunBuilders(engine::Object& root);
/// Writes each mesh made in code (a mesh filter's mesh with no resource path) as glTF under the
/// resource folder `folder` (e.g. "meshes/generated/SampleTrack") and names it, with the
/// collider meshes made from it, so the scene file saves their paths. Returns the meshes written.
int SaveGeneratedMeshes(engine::Object& root, const std::string& folder);

}  // namespace LevelBake
