#pragma once
// The JSON form of object trees and scenes (format in engine/README.md, "Data"). Reading
// builds detached trees and resolves references once the whole file is read; nothing is set
// up until the trees join a scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataContext.h"
#include "engine/data/Json.h"

namespace engine {

class Object;
class Scene;

class SceneFile {
 public:
  /// One detached tree from an object's JSON; references resolved.
  static std::unique_ptr<Object> ReadTree(const Json& object, ReadContext& ctx);
  /// Detached trees from a scene document's "objects"; references resolved across all of them.
  static std::vector<std::unique_ptr<Object>> ReadObjects(const Json& sceneDoc, ReadContext& ctx);
  /// A new loaded scene built from a scene document, set up in execution order.
  static Scene* BuildScene(const Json& sceneDoc, const std::string& file, int buildIndex, const std::string& path);

  static Json WriteObject(const Object& o, WriteContext& ctx);
  /// A template document: {"kind": "Template", "object": {...}}.
  static Json WriteTemplate(const Object& root);
  /// A scene document: {"kind": "Scene", "name": ..., "objects": [...]}.
  static Json WriteScene(const Scene& scene);
  /// Writes `doc` indented; false with one log line when the file cannot be written.
  static bool Save(const Json& doc, const std::string& file);

  static constexpr int kFormat = 1;
  /// Deeper trees are cut there (with a log line) rather than risk the stack.
  static constexpr int kMaxDepth = 256;

 private:
  static std::unique_ptr<Object> ReadOne(const Json& j, ReadContext& ctx, Object* parent, const FieldPath* at,
                                         int depth);
};

}  // namespace engine
