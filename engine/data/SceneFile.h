#pragma once
// The JSON form of object trees and scenes (format in engine/README.md, "Data"). Reading
// builds detached trees and resolves references once the whole file is read; nothing is set
// up until the trees join a scene.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/DataContext.h"
#include "engine/data/Json.h"

namespace engine {

class Object;
class Scene;

/// Stands in for a component whose kind nobody registered (a kind of a later version, or of a
/// tool that is not linked): it does nothing, and the file's JSON of the component is written
/// back as it was, so saving never drops data the program does not understand.
class UnknownKindComponent : public Component {
 public:
  explicit UnknownKindComponent(Json data = Json::object()) : data_(std::move(data)) {}
  /// The component's JSON as read ({"kind": ..., "id": ..., "fields": {...}}).
  const Json& data() const { return data_; }
  /// The kind name the file gives.
  std::string kind() const;

 private:
  Json data_;
};

class SceneFile {
 public:
  /// One detached tree from an object's JSON; references resolved.
  static std::unique_ptr<Object> ReadTree(const Json& object, ReadContext& ctx);
  /// Detached trees from a scene document's "objects"; references resolved across all of them.
  static std::vector<std::unique_ptr<Object>> ReadObjects(const Json& sceneDoc, ReadContext& ctx);
  /// A new loaded scene built from a scene document, set up in execution order. `faults`, when
  /// given, receives the number of faults logged while reading (0: the file read cleanly).
  static Scene* BuildScene(const Json& sceneDoc, const std::string& file, int buildIndex, const std::string& path,
                           int* faults = nullptr);

  static Json WriteObject(const Object& o, WriteContext& ctx);
  /// A template document: {"kind": "Template", "object": {...}}.
  static Json WriteTemplate(const Object& root);
  /// A scene document: {"kind": "Scene", "name": ..., "objects": [...]}.
  static Json WriteScene(const Scene& scene);
  /// The text `Save` writes: `doc` indented, with a final newline.
  static std::string Text(const Json& doc);
  /// Writes `doc` indented, replacing the file whole (a temporary file beside it, flushed, then
  /// renamed); false with one log line when it cannot be written, and the old file is intact.
  /// A file that already holds exactly this text is not written again (`changed` says which).
  static bool Save(const Json& doc, const std::string& file, bool* changed = nullptr);

  /// File ids by place in a tree ("Track[0]/Decor[0]/Tree[3]", "...#MeshFilter[0]": names with
  /// the index among same-named siblings), for tools that regenerate parts of a tree: `ReuseIds`
  /// gives an object or component made afresh in the same place the id the old one had (when no
  /// other holds it now), so a file saved again keeps its ids.
  using IdPlaces = std::unordered_map<std::string, int64_t>;
  static IdPlaces RecordIds(const std::vector<Object*>& roots);
  static void ReuseIds(const std::vector<Object*>& roots, const IdPlaces& places);

  static constexpr int kFormat = 1;
  /// Deeper trees are cut there (with a log line) rather than risk the stack.
  static constexpr int kMaxDepth = 256;

 private:
  static std::unique_ptr<Object> ReadOne(const Json& j, ReadContext& ctx, Object* parent, const FieldPath* at,
                                         int depth);
};

}  // namespace engine
