/*
 * Wraps object creation and destruction so that generated objects start from a neutral local
 * transform and are destroyed in the way the current mode needs.
 */
#include "game/levels/track/ObjectUtility.h"

#include <vector>

using engine::Object;

void ObjectUtility::ResetLocal(Object& o) {
  o.transform().SetLocalPositionAndRotation(engine::Vec3(0), engine::math::Identity());
  o.transform().SetLocalScale(engine::Vec3(1));
}

Object* ObjectUtility::Instantiate(const Object& original, Object* parent) {
  Object* o = Object::Instantiate(original, parent);
  // Drops the local position, rotation and scale that the copy took from the original.
  ResetLocal(*o);
  return o;
}

void ObjectUtility::Destroy(Object* object) {
  if (!object) return;
  if (engine::Application::isPlaying()) Object::Destroy(object);
  else Object::DestroyImmediate(object);
}

void ObjectUtility::Destroy(engine::Component* component) {
  if (!component) return;
  if (engine::Application::isPlaying()) Object::Destroy(component);
  else Object::DestroyImmediate(component);
}

void ObjectUtility::DestroyChildren(Object& object) {
  std::vector<Object*> children;
  for (size_t i = 0; i < object.childCount(); ++i) children.push_back(object.child(i));
  // Works from the copied list because immediate destruction would shift the child indices.
  for (Object* c : children) Destroy(c);
}
