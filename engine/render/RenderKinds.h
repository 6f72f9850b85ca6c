#pragma once
// The rendering components as designer data: kinds "MeshFilter", "MeshRenderer",
// "SkinnedMeshRenderer", "LineRenderer", "ParticleSystem", "TextLabel", "Camera", "CameraRig".
// Resources are named by path:
// - meshes: "builtin:box" (sphere, cylinder, capsule, plane, quad: the primitives), or a glTF
//   file under assets/ ("meshes/Wheel" reads meshes/Wheel.glb, else meshes/Wheel.gltf; an
//   extension may be given);
// - materials: "materials/Red" reads assets/materials/Red.json,
//   {"kind": "Material", "shader": "Lit", "renderQueue": 2000,
//    "properties": {"_Color": "#E04030", "_MainTex": "textures/Checker", "_Glossiness": 0.5}};
// - textures: "textures/Checker" reads assets/textures/Checker.png (extension optional).
// Mesh colliders name a render mesh the same way (converted by `ToCollisionMesh`).
#include "engine/data/FieldList.h"
#include "engine/data/SharedAssets.h"
#include "engine/render/Texture.h"

namespace engine {

/// Registers the kinds and the mesh, material, texture and collision-mesh loaders; running it
/// again is harmless. `RenderModule()` runs it at start.
void RegisterRenderKinds();

/// A sprite field: {"texture": "textures/Icons", "rect": [x, y, width, height]} in pixels.
template <>
struct RecordFields<Sprite> {
  static void Describe(FieldList<Sprite>& f) { f.Field("texture", &Sprite::texture).Field("rect", &Sprite::rect); }
};

}  // namespace engine
