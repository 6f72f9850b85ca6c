// Mesh loading: the input is a .glb file when it starts with the binary magic, else a .gltf
// file. The scratch folder holds links to the asset meshes' buffer files, so the assets' own
// .gltf files (which name their .bin beside them) load whole as seeds.
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/render/MeshFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(GAME_ASSETS_DIR "/meshes", ec))
    if (e.is_regular_file() && e.path().extension() == ".bin")
      fs::create_symlink(e.path(), fuzz::Scratch() / e.path().filename(), ec);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
  const auto path = fuzz::Scratch() / (binary ? "input.glb" : "input.gltf");
  fuzz::WriteFile(path, data, size);
  auto mesh = engine::meshfile::Load(path.string());
  if (mesh) {
    // Every index names a vertex, and every stream has one entry per vertex or none.
    const size_t n = mesh->positions.size();
    for (const auto& sub : mesh->subMeshes)
      for (uint32_t i : sub)
        if (i >= n) __builtin_trap();
    if (!mesh->normals.empty() && mesh->normals.size() != n) __builtin_trap();
    for (const auto& uv : mesh->uvs)
      if (!uv.empty() && uv.size() != n) __builtin_trap();
  }
  std::filesystem::remove(path);
  return 0;
}
