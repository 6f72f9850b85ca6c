/*
 * Finds, creates and prunes the children and components of an object between rebuilds.
 * DestroyNotUsedObjects and RemoveUnusedComponents collect what has to go first and destroy it
 * afterwards, because destruction can change the list being walked.
 */
#include "game/levels/track/GeneratedObjects.h"

#include <algorithm>

#include "game/levels/track/ObjectUtility.h"

namespace generated {

using engine::Object;

Object& FindOrCreateObject(Object& parent, const std::string& name) {
  for (size_t i = 0; i < parent.childCount(); ++i) {
    Object* c = parent.child(i);
    if (c->name() == name && !c->isDestroying()) return *c;
  }
  return *ObjectUtility::Create(name, &parent);
}

void DestroyAllChildren(Object& parent) { ObjectUtility::DestroyChildren(parent); }

void DestroyNotUsedObjects(Object& parent, const std::vector<Object*>& used) {
  std::vector<Object*> unused;
  for (size_t i = 0; i < parent.childCount(); ++i)
    if (std::find(used.begin(), used.end(), parent.child(i)) == used.end()) unused.push_back(parent.child(i));
  for (Object* o : unused) ObjectUtility::Destroy(o);
}

void RemoveUnusedComponents(Object& object, const std::vector<std::type_index>& keep) {
  // typeid gives the dynamic type, so a component derived from a kept type is removed too unless
  // its own type is listed.
  std::vector<engine::Component*> unused;
  for (const auto& c : object.components())
    if (std::find(keep.begin(), keep.end(), std::type_index(typeid(*c))) == keep.end()) unused.push_back(c.get());
  for (engine::Component* c : unused) Object::DestroyImmediate(c);
}

}  // namespace generated
