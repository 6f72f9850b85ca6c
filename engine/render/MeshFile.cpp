/*
 * Reads .gltf and .glb files into a Mesh and writes them back, using assimp for the format itself.
 * Load checks the raw bytes and JSON first and hands the file to assimp only when no fault is
 * found; Collect then flattens the node tree, and Normalise evens out the streams before missing
 * normals and the bounds are computed. Save and Encode share BuildExportScene, which makes one
 * assimp mesh per sub-mesh. Both directions negate x and swap the winding, and the two changes
 * must stay paired.
 */
#include "engine/render/MeshFile.h"

#include <assimp/BaseImporter.h>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/importerdesc.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine::meshfile {

namespace {

std::string Resolve(const std::string& path) {
  std::filesystem::path p(path);
  // A relative path that exists from the working directory wins over a file of the same name in
  // the assets folder.
  if (p.is_absolute() || Application::assetsPath().empty() || std::filesystem::exists(p)) return path;
  return (std::filesystem::path(Application::assetsPath()) / p).string();
}

// glTF is right-handed and the engine left-handed. Negating x is its own inverse, so the same step
// serves loading and saving, for positions and directions alike.
Vec3 Mirror(const aiVector3D& v) { return Vec3(-v.x, v.y, v.z); }
aiVector3D Mirror(Vec3 v) { return aiVector3D(-v.x, v.y, v.z); }

// Walks the tree depth first and appends every triangle mesh to `out` with its node's transform
// baked in. A mesh used by two nodes is therefore added twice, as two sub-meshes.
void Collect(const aiScene* scene, const aiNode* node, const aiMatrix4x4& parent, Mesh& out) {
  aiMatrix4x4 world = parent * node->mTransformation;
  aiMatrix3x3 normalMatrix = aiMatrix3x3(world);
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
  // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  normalMatrix.Inverse().Transpose();
  for (unsigned mi = 0; mi < node->mNumMeshes; ++mi) {
    const aiMesh* am = scene->mMeshes[node->mMeshes[mi]];
    // The flags can name several primitive types. A mesh with no triangles is skipped whole; a
    // mixed one is kept, and its other faces are dropped in the face loop below.
    if (!(am->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
    // File indices count from 0 in each mesh, so they are shifted by the vertices already
    // collected: after a mesh of 4 vertices, index 0 of the next becomes 4.
    const uint32_t base = static_cast<uint32_t>(out.positions.size());
    const unsigned n = am->mNumVertices;
    for (unsigned v = 0; v < n; ++v) {
      out.positions.push_back(Mirror(world * am->mVertices[v]));
      // Optional streams grow only when this mesh has them, so they can end up shorter than
      // positions. Normalise settles that once the whole tree has been read.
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
      // Shapes are matched across meshes by index, not by name; the first mesh that has shape `a`
      // names it.
      if (out.blendShapes.size() <= a) {
        BlendShape s;
        s.name = anim->mName.length ? anim->mName.C_Str() : "Shape" + std::to_string(a);
        out.blendShapes.push_back(std::move(s));
      }
      BlendShape& shape = out.blendShapes[a];
      // Pads with zero offsets for earlier vertices whose mesh lacked this shape. If the shape
      // first appears after 4 vertices, its list starts with 4 zeros, which keeps entry base + v
      // in line with its position.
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
  // With meshes of 4 and 3 vertices and normals on the first only, 4 differs from 7 and the
  // normals are cleared. Load then computes them for the whole mesh.
  if (m.normals.size() != n) m.normals.clear();
  if (m.tangents.size() != n) m.tangents.clear();
  if (m.colors.size() != n) m.colors.clear();
  for (auto& uv : m.uvs)
    if (uv.size() != n) uv.clear();
  for (auto& s : m.blendShapes) {
    // Fills the tail when the last meshes had no such shape; a zero offset leaves those vertices
    // where they are.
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
  // Each mesh gets the same list, because BuildExportScene writes every blend shape, in the same
  // order, into each sub-mesh.
  for (auto& m : doc["meshes"]) m["extras"]["targetNames"] = names;
}

}  // namespace

namespace {

uint32_t LittleEndian32(const uint8_t* p) {
  // Built from shifts, so the result depends on neither the host's byte order nor the alignment of
  // `p`: bytes 2, 1, 0, 0 give 258.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// Every number the bounds checks read is a non-negative integer that fits in 32 bits.
bool Count(const nlohmann::json& j, const char* member, uint64_t& out, bool required = true, uint64_t fallback = 0) {
  auto it = j.find(member);
  if (it == j.end()) {
    // An absent member yields the fallback and fails only when it is required, so an optional
    // byteOffset reads as 0. A member that is present but of the wrong kind fails either way.
    out = fallback;
    return !required;
  }
  // Negative numbers and numbers written as 4.0 are not unsigned in the JSON library and are
  // refused. The 32-bit limit also keeps the 64-bit sums and products of the bounds checks from
  // wrapping.
  if (!it->is_number_unsigned() || it->get<uint64_t>() > 0xffffffffu) return false;
  out = it->get<uint64_t>();
  return true;
}

// The decoded length of a base64 data URI ("data:<type>;base64,<payload>"), or none when the
// payload is not strict base64 (the mesh library leaks its buffer on a bad character).
std::optional<uint64_t> Base64DataLength(const std::string& uri) {
  const size_t comma = uri.find(',');
  if (comma == std::string::npos || std::string_view(uri).substr(0, comma).ends_with(";base64") == false) return std::nullopt;
  const std::string_view payload = std::string_view(uri).substr(comma + 1);
  // Base64 packs 3 bytes into 4 characters, so any other length is a cut or unpadded payload.
  if (payload.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  for (size_t i = 0; i < payload.size(); ++i) {
    const char c = payload[i];
    if (c == '=') {
      if (i + 2 < payload.size()) return std::nullopt;  // only the last two may pad
      // Once padding has begun, any other character is refused: "AA=A" fails at its last letter.
      ++padding;
    } else if (padding > 0 || !(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/')) {
      return std::nullopt;
    }
  }
  // "AAA=" gives 4 / 4 * 3 - 1 = 2 bytes; an empty payload gives 0.
  return payload.size() / 4 * 3 - padding;
}

// The buffers, views and accessors fit inside each other and inside the data the file has:
// the mesh library trusts these lengths and leaks what it allocated when it finds one wrong.
// `binaryChunk` is the length of a .glb's binary chunk (none for .gltf).
std::string GltfBoundsFault(const nlohmann::json& doc, const std::filesystem::path& folder, std::optional<uint64_t> binaryChunk) {
  auto list = [&](const char* name) -> const nlohmann::json* {
    auto it = doc.find(name);
    return it != doc.end() && it->is_array() ? &*it : nullptr;
  };
  // After this loop a null from list() can only mean that the member is absent, and an absent list
  // is then read as empty.
  for (const char* name : {"buffers", "bufferViews", "accessors", "meshes", "nodes", "scenes"})
    if (doc.contains(name) && !list(name)) return std::string("\"") + name + "\" is not a list";
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const nlohmann::json& buffers = list("buffers") ? *list("buffers") : kEmpty;
  const nlohmann::json& views = list("bufferViews") ? *list("bufferViews") : kEmpty;
  const nlohmann::json& accessors = list("accessors") ? *list("accessors") : kEmpty;
  // Each level is checked against the lengths recorded by the one before, so the order must stay
  // buffers, views, accessors. Entries are pushed only after they pass, which keeps positions in
  // these vectors equal to the indices used in the file.
  std::vector<uint64_t> bufferLengths, viewLengths, viewStrides;
  for (size_t i = 0; i < buffers.size(); ++i) {
    const std::string at = "buffer " + std::to_string(i);
    const nlohmann::json& b = buffers[i];
    uint64_t length = 0;
    if (!b.is_object() || !Count(b, "byteLength", length)) return at + " has no byte length";
    auto uri = b.find("uri");
    if (uri == b.end()) {
      // Only buffer 0 may leave out its uri, and only in a .glb, where the binary chunk supplies
      // the bytes.
      if (i != 0 || !binaryChunk) return at + " has no data";
      // A shorter buffer is fine, since the chunk is padded to a multiple of 4: a 10-byte buffer
      // sits in a 12-byte chunk.
      if (length > *binaryChunk) return at + " is longer than the binary chunk";
    } else if (!uri->is_string()) {
      return at + ": uri is not text";
    } else if (const std::string& u = uri->get_ref<const std::string&>(); u.starts_with("data:")) {
      std::optional<uint64_t> decoded = Base64DataLength(u);
      if (!decoded) return at + ": malformed data uri";
      if (length > *decoded) return at + " is longer than its data";
    } else {
      std::error_code ec;
      // Any other uri is taken as a file beside the document. The error_code overload reports a
      // missing file through `ec` instead of throwing.
      uint64_t size = std::filesystem::file_size(folder / u, ec);
      if (ec) return at + ": cannot read '" + u + "'";
      if (length > size) return at + " is longer than '" + u + "'";
    }
    bufferLengths.push_back(length);
  }
  if (auto images = doc.find("images"); images != doc.end()) {
    if (!images->is_array()) return "\"images\" is not a list";
    for (size_t i = 0; i < images->size(); ++i) {
      const nlohmann::json& image = (*images)[i];
      auto uri = image.is_object() ? image.find("uri") : image.end();
      // Only embedded images have their payload checked. For an image that names a file, the uri
      // need only be text; the file is not looked up.
      if (uri != image.end() && (!uri->is_string() || (uri->get_ref<const std::string&>().starts_with("data:") &&
                                                        !Base64DataLength(uri->get_ref<const std::string&>()))))
        return "image " + std::to_string(i) + ": malformed data uri";
    }
  }
  for (size_t i = 0; i < views.size(); ++i) {
    const std::string at = "buffer view " + std::to_string(i);
    const nlohmann::json& v = views[i];
    uint64_t buffer = 0, offset = 0, length = 0, stride = 0;
    if (!v.is_object() || !Count(v, "buffer", buffer) || !Count(v, "byteLength", length) || !Count(v, "byteOffset", offset, false) ||
        !Count(v, "byteStride", stride, false))
      return at + " is malformed";
    // The index is tested first, so bufferLengths is read only in range. Offset 8 with length 12
    // fits a 20-byte buffer exactly and fails for one of 19.
    if (buffer >= bufferLengths.size() || offset + length > bufferLengths[buffer]) return at + " lies outside its buffer";
    viewLengths.push_back(length);
    viewStrides.push_back(stride);
  }
  static const std::pair<const char*, uint64_t> kTypes[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                           {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
  auto componentSize = [](uint64_t type) -> uint64_t {
    switch (type) {
      case 5120: case 5121: return 1;
      case 5122: case 5123: return 2;
      case 5125: case 5126: return 4;
      // Zero marks an unknown component type. It makes the element size below zero too, so one
      // test refuses both an unknown type name and an unknown component code.
      default: return 0;
    }
  };
  // `count` elements of `size` bytes, `stride` apart, from `offset` in view `view`.
  auto fits = [&](uint64_t view, uint64_t offset, uint64_t count, uint64_t size, uint64_t stride) {
    if (view >= viewLengths.size()) return false;
    // Handled apart because count - 1 would wrap round to a huge number.
    if (count == 0) return offset <= viewLengths[view];
    // The last element needs its own size, not a full stride: 3 elements of 12 bytes at stride 16
    // end at 2 * 16 + 12 = 44, not 48. Stride 0 means tightly packed, which the max turns into the
    // element size.
    return offset + (count - 1) * std::max(stride, size) + size <= viewLengths[view];
  };
  for (size_t i = 0; i < accessors.size(); ++i) {
    const std::string at = "accessor " + std::to_string(i);
    const nlohmann::json& a = accessors[i];
    uint64_t count = 0, componentType = 0, offset = 0, view = 0;
    if (!a.is_object() || !Count(a, "count", count) || !Count(a, "componentType", componentType) || !Count(a, "byteOffset", offset, false))
      return at + " is malformed";
    auto type = a.find("type");
    uint64_t components = 0;
    for (const auto& [name, n] : kTypes)
      if (type != a.end() && type->is_string() && type->get_ref<const std::string&>() == name) components = n;
    // A VEC3 with component code 5126 takes 3 * 4 = 12 bytes.
    const uint64_t size = components * componentSize(componentType);
    if (size == 0) return at + " has an unknown type";
    // An accessor may have no view; glTF then defines its elements as zeros, and there is nothing
    // to measure.
    if (a.contains("bufferView")) {
      // Count fills `view` before the stride is looked up. A view index past the end gets stride 0
      // here and is then refused by fits.
      if (!Count(a, "bufferView", view) || !fits(view, offset, count, size, view < viewStrides.size() ? viewStrides[view] : 0))
        return at + ": " + std::to_string(count) + " elements do not fit in its buffer view";
    }
    if (auto sparse = a.find("sparse"); sparse != a.end()) {
      uint64_t n = 0, indexType = 0, indexView = 0, indexOffset = 0, valueView = 0, valueOffset = 0;
      // A sparse member that is not an object leaves both iterators at the end, so it is refused
      // by the same condition as a missing part.
      auto indices = sparse->is_object() ? sparse->find("indices") : sparse->end();
      auto values = sparse->is_object() ? sparse->find("values") : sparse->end();
      // Sparse data replaces n of the accessor's elements, so n may not exceed count. Both the n
      // indices and the n values are measured as tightly packed, the values at the accessor's own
      // element size.
      if (indices == sparse->end() || values == sparse->end() || !indices->is_object() || !values->is_object() ||
          !Count(*sparse, "count", n) || n > count || !Count(*indices, "bufferView", indexView) ||
          !Count(*indices, "componentType", indexType) || !Count(*indices, "byteOffset", indexOffset, false) ||
          !Count(*values, "bufferView", valueView) || !Count(*values, "byteOffset", valueOffset, false) ||
          componentSize(indexType) == 0 || !fits(indexView, indexOffset, n, componentSize(indexType), 0) ||
          !fits(valueView, valueOffset, n, size, 0))
        return at + ": sparse data does not fit";
    }
  }
  return {};
}

// What is wrong with a glTF document's JSON ("" when nothing we check): it must be an object
// with "asset": {"version": "2.x"}, nested no deeper than the mesh library's recursive parser
// can take, its data inside what the file holds.
std::string GltfJsonFault(const char* begin, const char* end, const std::filesystem::path& folder,
                          std::optional<uint64_t> binaryChunk) {
  constexpr int kMaxDepth = 128;
  int deepest = 0;
  nlohmann::json::parser_callback_t depth = [&](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
    // The callback only records the depth; returning true keeps every value in the document.
    deepest = std::max(deepest, d);
    return true;
  };
  // The last argument turns exceptions off, so bad input comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(begin, end, depth, false);
  if (doc.is_discarded()) return "malformed JSON";
  if (deepest > kMaxDepth) return "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
  auto asset = doc.is_object() ? doc.find("asset") : doc.end();
  if (asset == doc.end() || !asset->is_object()) return "no glTF \"asset\"";
  auto version = asset->find("version");
  // The version must be text: "2.0" passes, while the number 2.0 is refused and shown as it was
  // written.
  if (version == asset->end() || !version->is_string() || !version->get_ref<const std::string&>().starts_with("2."))
    return "not glTF 2.0 (asset.version " + (version == asset->end() ? std::string("missing") : version->dump()) + ")";
  return GltfBoundsFault(doc, folder, binaryChunk);
}

// What is wrong with the file as glTF 2.0, checked before the mesh library sees it: JSON for
// .gltf; for .glb the 12-byte header (magic, version 2, the file's own length) and the chunks
// (a JSON chunk first, then at most a binary one, each inside the file).
std::string GltfFault(const std::string& file, const std::string& ext) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return "cannot read the file";
  if (bytes.empty()) return "empty file";
  const char* text = reinterpret_cast<const char*>(bytes.data());
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (ext == ".gltf") return GltfJsonFault(text, text + bytes.size(), folder, std::nullopt);
  // 20 bytes is the least a .glb can have: the 12-byte header and the 8-byte header of its first
  // chunk. The length test comes first so that the reads below stay inside the data.
  if (bytes.size() < 20 || std::memcmp(text, "glTF", 4) != 0) return "not a binary glTF file";
  if (uint32_t version = LittleEndian32(&bytes[4]); version != 2) return "binary glTF version " + std::to_string(version);
  // The length must match exactly, so trailing bytes are refused as well as a truncated file.
  if (uint32_t length = LittleEndian32(&bytes[8]); length != bytes.size())
    return "header says " + std::to_string(length) + " bytes, the file has " + std::to_string(bytes.size());
  size_t at = 12;
  size_t jsonAt = 0, jsonLength = 0;
  std::optional<uint64_t> binary;
  for (int chunk = 0; at < bytes.size(); ++chunk) {
    // The loop condition keeps `at` below the size, so the subtraction cannot wrap. Passing this
    // test makes the further - 8 below valid as well.
    if (bytes.size() - at < 8) return "chunk " + std::to_string(chunk) + " cut short";
    const uint32_t length = LittleEndian32(&bytes[at]);
    const uint32_t type = LittleEndian32(&bytes[at + 4]);
    if (length > bytes.size() - at - 8)
      return "chunk " + std::to_string(chunk) + " of " + std::to_string(length) + " bytes runs past the end of the file";
    constexpr uint32_t kJson = 0x4E4F534A, kBin = 0x004E4942;
    if (chunk == 0) {
      if (type != kJson) return "first chunk is not JSON";
      jsonAt = at + 8;
      jsonLength = length;
    } else if (chunk > 1 || type != kBin) {
      return "chunk " + std::to_string(chunk) + " is not the one binary chunk";
    } else {
      binary = length;
    }
    // Moves past the 8-byte chunk header and its payload. A 100-byte JSON chunk starting at 12
    // puts the next header at 120, and the loop ends when `at` reaches the file's size.
    at += 8 + static_cast<size_t>(length);
  }
  if (jsonLength == 0) return "empty JSON chunk";
  return GltfJsonFault(text + jsonAt, text + jsonAt + jsonLength, folder, binary);
}

// An importer that knows glTF 2.0 and nothing else, so the library never sniffs a file's
// content to pick a reader for another format.
void KeepOnlyGltf2(Assimp::Importer& importer) {
  // The unwanted readers are gathered first and removed afterwards, because unregistering one
  // shifts the indices this loop counts by.
  std::vector<Assimp::BaseImporter*> others;
  for (size_t i = 0; i < importer.GetImporterCount(); ++i) {
    const aiImporterDesc* info = importer.GetImporterInfo(i);
    // The name must match assimp's own description exactly; a reader listed under any other name
    // is removed.
    if (!info || std::strcmp(info->mName, "glTF2 Importer") != 0) others.push_back(importer.GetImporter(i));
  }
  for (Assimp::BaseImporter* other : others) {
    importer.UnregisterLoader(other);
    delete other;  // unregistering hands the reader back to us
  }
}

}  // namespace

MeshPtr Load(const std::string& path) {
  std::string file = Resolve(path);
  if (!std::filesystem::exists(file)) {
    Log::Warning(Format("Mesh '{0}': file not found; loaded as none", path));
    return nullptr;
  }
  // Every refusal after the file is found goes through here, giving one warning and a null mesh.
  // Messages show the path as the caller gave it, not the resolved one.
  auto refuse = [&](std::string why) {
    std::replace_if(why.begin(), why.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');  // one line
    Log::Warning(Format("Mesh '{0}': not a readable glTF 2.0 file ({1}); loaded as none", path, why));
    return nullptr;
  };
  std::string ext = std::filesystem::path(file).extension().string();
  // Lower-casing lets ".GLB" through. The cast to unsigned char is needed because tolower is
  // undefined for negative char values.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".gltf" && ext != ".glb") return refuse("meshes are .gltf or .glb files");
  if (std::string why = GltfFault(file, ext); !why.empty()) return refuse(why);
  // The importer owns the scene it returns, so it has to live until Collect has copied everything
  // out.
  Assimp::Importer importer;
  KeepOnlyGltf2(importer);
  // Triangulation splits larger polygons, which Collect would otherwise drop, as it takes only
  // faces with three indices.
  const aiScene* scene = importer.ReadFile(file, aiProcess_Triangulate | aiProcess_ValidateDataStructure);
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || scene->mNumMeshes == 0)
    return refuse(scene && scene->mNumMeshes == 0 ? "no meshes" : importer.GetErrorString());
  auto mesh = std::make_shared<Mesh>(std::filesystem::path(path).stem().string());
  Collect(scene, scene->mRootNode, aiMatrix4x4(), *mesh);
  Normalise(*mesh);
  // Must follow Normalise, which empties a normal stream that covers only part of the mesh.
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

namespace {

// The exporter's scene of `mesh`; `scene` frees everything in its destructor.
void BuildExportScene(const Mesh& mesh, aiScene& scene) {
  // The callers rule out a mesh without positions or sub-meshes. Each index must be below n, since
  // it is used directly to look up `local`.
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
    // One named material per sub-mesh gives every mMaterialIndex a valid target and keeps the
    // sub-meshes apart.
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
    // `local` maps a mesh vertex to its new number, with UINT32_MAX for one not met yet, and
    // `used` is the way back. Triangles 5,2,7 and 7,2,9 give used = {5, 2, 7, 9}, so vertex 7
    // becomes 2 and vertex 9 becomes 3.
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
    // An optional stream is written only when it covers every vertex; otherwise the lookup through
    // `used` could run past its end.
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
    // With only channel 1 filled, lastUv is 1 and channel 0 is written as zeros, so it is no
    // longer empty after loading. With no channel filled, lastUv stays -1 and nothing is written.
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
      // The second and third corners change places to match the mirrored x; Collect swaps them
      // back on loading.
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
          // assimp wants the moved position, not the offset, so the two are added before
          // mirroring. Collect subtracts the base position again. A vertex past the end of the
          // shape's list counts as unmoved.
          anim->mVertices[v] = Mirror(mesh.positions[i] + (i < shape.deltaPositions.size() ? shape.deltaPositions[i] : Vec3(0)));
        }
        // Shape normals need both streams at full length, because the stored normal is the sum of
        // base and offset.
        if (mesh.normals.size() == n && shape.deltaNormals.size() == n) {
          anim->mNormals = new aiVector3D[m];
          for (size_t v = 0; v < m; ++v) anim->mNormals[v] = Mirror(mesh.normals[used[v]] + shape.deltaNormals[used[v]]);
        }
        // The shapes start at rest, so the file shows the unmorphed mesh by default.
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
  // Exactly two blobs are expected, the JSON and then its one buffer. Any other number would not
  // fit the two files written below.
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
  // The buffer must point at the file written beside the document: saving "props/rock.gltf" stores
  // "rock.bin", without a folder, so the pair can be moved together.
  for (auto& b : doc["buffers"]) b["uri"] = binName;
  AddTargetNames(mesh, doc);
  // The text is made only after the uri and the shape names are in place, since later edits to
  // `doc` would not reach it.
  const std::string gltf = doc.dump(1);
  // A view into memory the exporter owns, so `exporter` must outlive the write.
  const std::string_view bin(static_cast<const char*>(blob->next->data), blob->next->size);
  return WriteFilesAtomically({{(fs::path(path).parent_path() / binName).string(), bin}, {path, gltf}}, &why);
}

}  // namespace

bool Encode(const Mesh& mesh, std::string& glb) {
  // An empty mesh returns false without a log line. On any failure `glb` keeps its old contents.
  if (mesh.positions.empty() || mesh.subMeshes.empty()) return false;
  aiScene scene;
  BuildExportScene(mesh, scene);
  Assimp::Exporter exporter;
  const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, "glb2");
  if (!blob) {
    Log::Warning(Format("Mesh '{0}': cannot encode as binary glTF ({1})", mesh.name, exporter.GetErrorString()));
    return false;
  }
  // The bytes are copied because the blob goes away with the exporter.
  glb.assign(static_cast<const char*>(blob->data), blob->size);
  return true;
}

bool Save(const Mesh& mesh, const std::string& path) {
  // Logs the reason and returns false, so each failing step can end in a single return.
  auto fail = [&](const std::string& why) {
    Log::Warning(Format("Mesh '{0}': cannot save to '{1}' ({2}); the old file is unchanged", mesh.name, path, why));
    return false;
  };
  if (mesh.positions.empty() || mesh.subMeshes.empty()) return fail("empty mesh");
  std::string why;
  // A .glb is encoded completely in memory before the old file is touched. Other paths are written
  // as a .gltf with its .bin.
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
