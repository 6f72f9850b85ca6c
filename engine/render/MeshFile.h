#pragma once
// Meshes from and to glTF 2.0 files (.gltf or .glb) through assimp. A file's meshes become the
// sub-meshes of one Mesh, with node transforms applied, every UV channel, vertex colours, and
// blend shapes (morph targets, matched by index across sub-meshes). glTF is right-handed with
// +x to the left of a front view; loading mirrors x (and turns the winding round) into our
// left-handed world, saving mirrors back, so a save and load round trip keeps the mesh.
#include <string>

#include "engine/render/Mesh.h"

namespace engine::meshfile {

/// None, with one log line, when the file is missing or not a readable glTF 2.0 mesh. The file
/// is checked before assimp reads it (signature, chunk and buffer lengths, see engine/README.md)
/// and only assimp's glTF 2.0 reader is used, with its validation step.
MeshPtr Load(const std::string& path);
/// Writes `path` (.glb: binary; otherwise .gltf with its .bin beside it), replacing the old
/// file whole (see `WriteFileAtomically`). False, with one log line, when it cannot be written;
/// the old file is then unchanged.
bool Save(const Mesh& mesh, const std::string& path);
/// The binary glTF (.glb) bytes `Save` writes for `mesh`; false for an empty mesh or when the
/// exporter fails (logged). The same mesh always gives the same bytes.
bool Encode(const Mesh& mesh, std::string& glb);

}  // namespace engine::meshfile
