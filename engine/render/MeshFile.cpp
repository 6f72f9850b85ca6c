#include "engine/render/MeshFile.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine::meshfile {

namespace {

std::string Resolve(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute() || Application::assetsPath().empty() || std::filesystem::exists(p)) return path;
  return (std::filesystem::path(Application::assetsPath()) / p).string();
}

Vec3 Mirror(const aiVector3D& v) { return Vec3(-v.x, v.y, v.z); }
aiVector3D Mirror(Vec3 v) { return aiVector3D(-v.x, v.y, v.z); }

void Collect(const aiScene* scene, const aiNode* node, const aiMatrix4x4& parent, Mesh& out) {
  aiMatrix4x4 world = parent * node->mTransformation;
  aiMatrix3x3 normalMatrix = aiMatrix3x3(world);
  normalMatrix.Inverse().Transpose();
  for (unsigned mi = 0; mi < node->mNumMeshes; ++mi) {
    const aiMesh* am = scene->mMeshes[node->mMeshes[mi]];
    if (!(am->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
    const uint32_t base = static_cast<uint32_t>(out.positions.size());
    const unsigned n = am->mNumVertices;
    for (unsigned v = 0; v < n; ++v) {
      out.positions.push_back(Mirror(world * am->mVertices[v]));
      if (am->mNormals) out.normals.push_back(math::Normalized(Mirror(normalMatrix * am->mNormals[v])));
      if (am->mTangents) out.tangents.emplace_back(Mirror(normalMatrix * am->mTangents[v]), 1.0f);
      if (am->mColors[0]) out.colors.emplace_back(am->mColors[0][v].r, am->mColors[0][v].g, am->mColors[0][v].b, am->mColors[0][v].a);
      for (int c = 0; c < Mesh::kMaxUvChannels && c < AI_MAX_NUMBER_OF_TEXTURECOORDS; ++c)
        if (am->mTextureCoords[c]) out.uvs[static_cast<size_t>(c)].emplace_back(am->mTextureCoords[c][v].x, am->mTextureCoords[c][v].y);
    }
    std::vector<uint32_t> tris;
    for (unsigned f = 0; f < am->mNumFaces; ++f) {
      const aiFace& face = am->mFaces[f];
      if (face.mNumIndices != 3) continue;
      // The mirror turns the winding round: counter-clockwise fronts become clockwise.
      tris.insert(tris.end(), {base + face.mIndices[0], base + face.mIndices[2], base + face.mIndices[1]});
    }
    out.subMeshes.push_back(std::move(tris));
    for (unsigned a = 0; a < am->mNumAnimMeshes; ++a) {
      const aiAnimMesh* anim = am->mAnimMeshes[a];
      if (out.blendShapes.size() <= a) {
        BlendShape s;
        s.name = anim->mName.length ? anim->mName.C_Str() : "Shape" + std::to_string(a);
        out.blendShapes.push_back(std::move(s));
      }
      BlendShape& shape = out.blendShapes[a];
      shape.deltaPositions.resize(base, Vec3(0));
      if (anim->mNormals) shape.deltaNormals.resize(base, Vec3(0));
      for (unsigned v = 0; v < n && v < anim->mNumVertices; ++v) {
        // assimp stores morph targets as absolute positions.
        shape.deltaPositions.push_back(anim->mVertices ? Mirror(world * anim->mVertices[v]) - out.positions[base + v] : Vec3(0));
        if (anim->mNormals) shape.deltaNormals.push_back(Mirror(normalMatrix * anim->mNormals[v]) - (out.normals.size() > base + v ? out.normals[base + v] : Vec3(0)));
      }
    }
  }
  for (unsigned c = 0; c < node->mNumChildren; ++c) Collect(scene, node->mChildren[c], world, out);
}

// Streams present on only some sub-meshes are dropped rather than left misaligned.
void Normalise(Mesh& m) {
  size_t n = m.positions.size();
  if (m.normals.size() != n) m.normals.clear();
  if (m.tangents.size() != n) m.tangents.clear();
  if (m.colors.size() != n) m.colors.clear();
  for (auto& uv : m.uvs)
    if (uv.size() != n) uv.clear();
  for (auto& s : m.blendShapes) {
    s.deltaPositions.resize(n, Vec3(0));
    if (!s.deltaNormals.empty()) s.deltaNormals.resize(n, Vec3(0));
  }
}

// The exporter drops morph-target names; glTF keeps them in each mesh's "extras.targetNames",
// which the importer reads back. (A .glb file keeps its shapes unnamed.)
void AddTargetNames(const Mesh& mesh, nlohmann::json& doc) {
  if (mesh.blendShapes.empty() || !doc.contains("meshes") || !doc["meshes"].is_array()) return;
  nlohmann::json names = nlohmann::json::array();
  for (const auto& s : mesh.blendShapes) names.push_back(s.name);
  for (auto& m : doc["meshes"]) m["extras"]["targetNames"] = names;
}

}  // namespace

MeshPtr Load(const std::string& path) {
  std::string file = Resolve(path);
  if (!std::filesystem::exists(file)) {
    Log::Warning(Format("Mesh '{0}': file not found; loaded as none", path));
    return nullptr;
  }
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(file, aiProcess_Triangulate);
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || scene->mNumMeshes == 0) {
    Log::Warning(Format("Mesh '{0}': not a readable mesh file ({1}); loaded as none", path,
                        scene && scene->mNumMeshes == 0 ? "no meshes" : importer.GetErrorString()));
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>(std::filesystem::path(path).stem().string());
  Collect(scene, scene->mRootNode, aiMatrix4x4(), *mesh);
  Normalise(*mesh);
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

namespace {

// The exporter's scene of `mesh`; `scene` frees everything in its destructor.
void BuildExportScene(const Mesh& mesh, aiScene& scene) {
  const size_t n = mesh.positions.size();
  const unsigned subs = static_cast<unsigned>(mesh.subMeshes.size());
  scene.mRootNode = new aiNode("Root");
  scene.mNumMaterials = subs;
  scene.mMaterials = new aiMaterial*[subs];
  scene.mNumMeshes = subs;
  scene.mMeshes = new aiMesh*[subs];
  scene.mRootNode->mNumMeshes = subs;
  scene.mRootNode->mMeshes = new unsigned[subs];
  for (unsigned s = 0; s < subs; ++s) {
    scene.mMaterials[s] = new aiMaterial();
    aiString matName(("Material" + std::to_string(s)).c_str());
    scene.mMaterials[s]->AddProperty(&matName, AI_MATKEY_NAME);
    scene.mRootNode->mMeshes[s] = s;
    auto* am = new aiMesh();
    scene.mMeshes[s] = am;
    am->mName = aiString(mesh.name + "_" + std::to_string(s));
    am->mMaterialIndex = s;
    am->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    // Each sub-mesh carries only the vertices it uses, renumbered in first-use order.
    const auto& tris = mesh.subMeshes[s];
    std::vector<uint32_t> local(n, UINT32_MAX), used;
    for (uint32_t i : tris) {
      if (local[i] == UINT32_MAX) {
        local[i] = static_cast<uint32_t>(used.size());
        used.push_back(i);
      }
    }
    const size_t m = used.size();
    am->mNumVertices = static_cast<unsigned>(m);
    am->mVertices = new aiVector3D[m];
    for (size_t v = 0; v < m; ++v) am->mVertices[v] = Mirror(mesh.positions[used[v]]);
    if (mesh.normals.size() == n) {
      am->mNormals = new aiVector3D[m];
      for (size_t v = 0; v < m; ++v) am->mNormals[v] = Mirror(mesh.normals[used[v]]);
    }
    if (mesh.colors.size() == n) {
      am->mColors[0] = new aiColor4D[m];
      for (size_t v = 0; v < m; ++v) {
        Vec4 c = mesh.colors[used[v]];
        am->mColors[0][v] = aiColor4D(c.r, c.g, c.b, c.a);
      }
    }
    // Channels are written without gaps (assimp mishandles a missing channel below a present
    // one): an absent channel under a present one is saved as zeros.
    int lastUv = -1;
    for (int c = 0; c < Mesh::kMaxUvChannels; ++c)
      if (mesh.uvs[static_cast<size_t>(c)].size() == n) lastUv = c;
    for (int c = 0; c <= lastUv; ++c) {
      const auto& uv = mesh.uvs[static_cast<size_t>(c)];
      am->mTextureCoords[c] = new aiVector3D[m];
      am->mNumUVComponents[c] = 2;
      for (size_t v = 0; v < m; ++v)
        am->mTextureCoords[c][v] = uv.size() == n ? aiVector3D(uv[used[v]].x, uv[used[v]].y, 0) : aiVector3D(0, 0, 0);
    }
    am->mNumFaces = static_cast<unsigned>(tris.size() / 3);
    am->mFaces = new aiFace[am->mNumFaces];
    for (unsigned f = 0; f < am->mNumFaces; ++f) {
      aiFace& face = am->mFaces[f];
      face.mNumIndices = 3;
      face.mIndices = new unsigned[3]{local[tris[f * 3]], local[tris[f * 3 + 2]], local[tris[f * 3 + 1]]};
    }
    if (!mesh.blendShapes.empty()) {
      am->mNumAnimMeshes = static_cast<unsigned>(mesh.blendShapes.size());
      am->mAnimMeshes = new aiAnimMesh*[am->mNumAnimMeshes];
      for (unsigned a = 0; a < am->mNumAnimMeshes; ++a) {
        const BlendShape& shape = mesh.blendShapes[a];
        auto* anim = new aiAnimMesh();
        anim->mName = aiString(shape.name);
        anim->mNumVertices = static_cast<unsigned>(m);
        anim->mVertices = new aiVector3D[m];
        for (size_t v = 0; v < m; ++v) {
          size_t i = used[v];
          anim->mVertices[v] = Mirror(mesh.positions[i] + (i < shape.deltaPositions.size() ? shape.deltaPositions[i] : Vec3(0)));
        }
        if (mesh.normals.size() == n && shape.deltaNormals.size() == n) {
          anim->mNormals = new aiVector3D[m];
          for (size_t v = 0; v < m; ++v) anim->mNormals[v] = Mirror(mesh.normals[used[v]] + shape.deltaNormals[used[v]]);
        }
        anim->mWeight = 0;
        am->mAnimMeshes[a] = anim;
      }
    }
  }
}

// A .gltf file comes with its buffer file (.bin, named in the .gltf) beside it. Both are made in
// memory (assimp's file writer does not notice a write that fails), then replace their old files
// together, the .bin first.
bool SaveGltf(const Mesh& mesh, aiScene& scene, const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  Assimp::Exporter exporter;
  const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, "gltf2");
  if (!blob || !blob->next || blob->next->next) {
    why = blob ? "unexpected buffers from the exporter" : exporter.GetErrorString();
    return false;
  }
  const std::string binName = fs::path(path).stem().string() + ".bin";
  nlohmann::json doc = nlohmann::json::parse(static_cast<const char*>(blob->data),
                                             static_cast<const char*>(blob->data) + blob->size, nullptr, false);
  if (doc.is_discarded() || !doc.contains("buffers")) {
    why = "unreadable exporter output";
    return false;
  }
  for (auto& b : doc["buffers"]) b["uri"] = binName;
  AddTargetNames(mesh, doc);
  const std::string gltf = doc.dump(1);
  const std::string_view bin(static_cast<const char*>(blob->next->data), blob->next->size);
  return WriteFilesAtomically({{(fs::path(path).parent_path() / binName).string(), bin}, {path, gltf}}, &why);
}

}  // namespace

bool Encode(const Mesh& mesh, std::string& glb) {
  if (mesh.positions.empty() || mesh.subMeshes.empty()) return false;
  aiScene scene;
  BuildExportScene(mesh, scene);
  Assimp::Exporter exporter;
  const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, "glb2");
  if (!blob) {
    Log::Warning(Format("Mesh '{0}': cannot encode as binary glTF ({1})", mesh.name, exporter.GetErrorString()));
    return false;
  }
  glb.assign(static_cast<const char*>(blob->data), blob->size);
  return true;
}

bool Save(const Mesh& mesh, const std::string& path) {
  auto fail = [&](const std::string& why) {
    Log::Warning(Format("Mesh '{0}': cannot save to '{1}' ({2}); the old file is unchanged", mesh.name, path, why));
    return false;
  };
  if (mesh.positions.empty() || mesh.subMeshes.empty()) return fail("empty mesh");
  std::string why;
  if (std::filesystem::path(path).extension() == ".glb") {
    std::string bytes;
    if (!Encode(mesh, bytes)) return fail("the exporter failed");
    if (!WriteFileAtomically(path, bytes, &why)) return fail(why);
    return true;
  }
  aiScene scene;
  BuildExportScene(mesh, scene);
  if (!SaveGltf(mesh, scene, path, why)) return fail(why);
  return true;
}

}  // namespace engine::meshfile
