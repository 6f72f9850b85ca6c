#pragma once
// The few tree edits the generators share (find or create a named child, prune what a rebuild
// did not use, get or add a component, strip the rest). Destruction goes through
// ObjectUtility: deferred in play, immediate in the level tool. Children already on their way
// out are never reused.
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace generated {

engine::Object& FindOrCreateObject(engine::Object& parent, const std::string& name);
void DestroyAllChildren(engine::Object& parent);
/// Destroys every child of `parent` not in `used`.
void DestroyNotUsedObjects(engine::Object& parent, const std::vector<engine::Object*>& used);
/// Destroys at once every component whose exact type is not in `keep`.
void RemoveUnusedComponents(engine::Object& object, const std::vector<std::type_index>& keep);

template <class T>
T& CreateOrGetComponent(engine::Object& object) {
  if (T* t = object.GetComponent<T>()) return *t;
  return *object.AddComponent<T>();
}

}  // namespace generated
