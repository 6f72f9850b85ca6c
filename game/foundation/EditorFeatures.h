#pragma once
// Operations that keep a generated object tree in step with its description. The same builders
// run while a level is edited and while the game plays, so every destruction goes through
// `Destroy`: immediate in edit mode, at the end of the frame in play.
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"

class EditorFeatures {
 public:
  /// Kinds the pruning operations never remove (exact kind): the transform (not a component
  /// here, so kept by construction; listed for completeness) and the UI rectangle transform.
  static const std::vector<std::type_index>& DefautlComponents();

  /// In play: at the end of the frame (the object still runs and is found until then).
  /// In edit mode: at once.
  static void Destroy(engine::Object* obj);
  static void Destroy(engine::Component* component);
  /// Every direct child of `parent`, collected before the first is destroyed.
  static void DestroyAllChildren(engine::Object& parent);
  /// The direct children of `parent` that are not in `keep`; grandchildren go with their parent.
  static void DestroyNotUsedObjects(engine::Object& parent, std::span<engine::Object* const> keep);
  /// The child found by `name` (a name with "/" is a path), else a new child named `name` with
  /// an identity local pose.
  static engine::Object* FindOrCreateObject(engine::Object& parent, std::string_view name);

  /// `obj`'s component of kind T, added when it has none.
  template <class T>
  static T* CreateOrGetComponent(engine::Object& obj) {
    if (T* c = obj.GetComponent<T>()) return c;
    return obj.AddComponent<T>();
  }
  /// Destroys every component of `obj` that is not in `used` and not of a default kind.
  static engine::Object& RemoveUnusedComponents(engine::Object& obj, std::span<engine::Component* const> used);

  /// Overwrites the members named in `json`; the others keep their values. Malformed text
  /// changes nothing (one log line); false then.
  static bool SetValues(engine::Component& component, std::string_view json);
  /// Compact JSON text of the component's designer fields.
  static std::string GetValues(const engine::Component& component);
  static void CopyValues(const engine::Component& from, engine::Component& to);
  /// Every designer field to its type's own default: zero, false, empty, none (not the
  /// kind's starting values).
  static void Reset(engine::Component& component);

  /// `obj` ends with exactly the components named by `pairs` (kind name `Type`, JSON `Data`,
  /// applied over their current values), added where missing, plus the default kinds.
  /// `pairs` is any sequence (array, vector) of such records.
  template <class Pairs>
  static engine::Object& SettingUpObject(engine::Object& obj, const Pairs& pairs) {
    std::vector<engine::Component*> kept;
    kept.reserve(std::size(pairs));
    for (const auto& pair : pairs) {
      engine::Component* c = ComponentOfKind(obj, pair.Type);
      if (!c) c = engine::Registry::AddComponent(obj, pair.Type);
      if (!c) continue;  // an unknown kind: the registry has said so
      SetValues(*c, pair.Data);
      kept.push_back(c);
    }
    return RemoveUnusedComponents(obj, kept);
  }

 private:
  /// First component of `obj` whose registered kind is exactly `kind`.
  static engine::Component* ComponentOfKind(engine::Object& obj, std::string_view kind);
};
