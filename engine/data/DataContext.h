#pragma once
// State shared by one read or one write of designer data: the file named in log lines, the
// references waiting for the whole file, the ids given to objects and components.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"

namespace engine {

class Object;
class Component;

/// How a read treats members missing from the JSON.
enum class ReadMode {
  /// Every field is set: missing members take the kind's defaults.
  Replace,
  /// Only the members present are set; all other fields keep their values.
  Overwrite,
};

/// Where a value sits ("levels[2].name"), built into text only when something is reported.
struct FieldPath {
  const FieldPath* parent = nullptr;
  std::string_view name;
  long index = -1;
  std::string str() const;
};

/// How a reference names its target in a file.
struct RefKey {
  int64_t id = -1;         // "ref": id of an object or component in the same file
  std::string path;        // "path": "Root/Child" from the file's top level
  uint64_t instance = 0;   // "instance": a live object outside any file (copied values)
  std::string asset;       // "asset": resource path of a template or record
  /// Reads any accepted form; false when `v` is none of them.
  static bool Parse(const Json& v, RefKey& out);
};

class ReadContext {
 public:
  explicit ReadContext(std::string file = "", ReadMode mode = ReadMode::Overwrite);

  const std::string& file() const { return file_; }
  ReadMode mode() const { return mode_; }
  void SetMode(ReadMode m) { mode_ = m; }
  /// Names the object and component being read, for log lines ("object 'Car' (id 3), Car").
  void SetOwner(std::string owner) { owner_ = std::move(owner); }

  /// One log line naming the file, the owner and the field.
  void Report(const FieldPath* at, std::string_view message);
  void WrongType(const FieldPath* at, std::string_view expected, const Json& got);
  int errors() const { return errors_; }

  /// Ids of the file's objects and components, filled by the tree reader.
  void AddId(int64_t id, Trackable* target, const FieldPath* at);
  void AddRoot(Object* root) { roots_.push_back(root); }

  /// A scene reference waiting for the whole file. `set` receives the target (or nullptr) and
  /// returns what is wrong with it ("" when it fits).
  using Setter = std::function<std::string(Trackable*)>;
  void Defer(RefKey key, const FieldPath* at, Setter set);
  /// Resolves every deferred reference; a dangling one is reported and left none.
  void ResolveAll();

 private:
  Trackable* Lookup(const RefKey& key, std::string& why) const;

  struct Pending {
    RefKey key;
    std::string field;
    std::string owner;
    Setter set;
  };
  std::string file_;
  ReadMode mode_;
  std::string owner_;
  int errors_ = 0;
  std::unordered_map<int64_t, Trackable*> ids_;
  std::vector<Object*> roots_;
  std::vector<Pending> pending_;
};

class WriteContext {
 public:
  /// `file` is named in log lines; `liveRefs` writes references outside the tree as live
  /// instance ids (copying values between objects) instead of dropping them.
  explicit WriteContext(std::string file = "", bool liveRefs = false) : file_(std::move(file)), liveRefs_(liveRefs) {}

  /// Gives ids to every object and component of the tree (kept from the file it came from
  /// where possible).
  void Number(const std::vector<const Object*>& roots);
  /// The id of a numbered object or component, or -1.
  int64_t IdOf(const Trackable* t) const;
  /// The JSON of a reference to `target` (none: null).
  Json Reference(const Trackable* target, const FieldPath* at);
  const std::string& file() const { return file_; }

 private:
  void Collect(const Object& o, std::vector<const Trackable*>& out);
  std::string file_;
  bool liveRefs_;
  std::unordered_map<const Trackable*, int64_t> ids_;
  int64_t next_ = 1;
};

/// Original → copy, for references inside an instantiated tree.
struct RemapContext {
  const std::unordered_map<const Trackable*, Trackable*>& map;
  Trackable* Find(const Trackable* original) const {
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
  }
};

namespace detail {
/// The file id an object or component was read with (-1 when none); kept for saving back.
int64_t FileIdOf(const Trackable& t);
void SetFileId(const Trackable& t, int64_t id);
void ForgetFileIds(const Object& root);
/// Entries the file-id and file-rotation tables hold (destroyed objects' are swept as they grow).
size_t KeptFileIdCount();
/// The rotation an object was read with, as written in the file, and the rotation it gave:
/// written back as it was while the object's rotation is unchanged (Euler angles do not come
/// back exactly through a quaternion, and a file saved again must not drift).
void SetFileRotation(const Object& o, const Json& written, const Quat& read);
/// The rotation as written in the file, or none when there was none or it has changed since.
const Json* FileRotationOf(const Object& o, const Quat& now);
/// A live object or component by instance id (loaded scenes and cached templates).
Trackable* FindLive(uint64_t instanceId);
uint64_t InstanceIdOf(const Trackable& t);
}  // namespace detail

}  // namespace engine
