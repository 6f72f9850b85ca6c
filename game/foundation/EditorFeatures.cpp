/*
 * Creates and prunes child objects and components so that a tree matches a description, and moves
 * designer fields between components as JSON text. The pruning calls first copy the current list
 * into weak references, then send each leftover through Destroy, which picks deferred or immediate
 * destruction by play mode. SettingUpObject in the header finds or adds each component, fills it
 * with SetValues, and leaves the rest to RemoveUnusedComponents.
 */
#include "game/foundation/EditorFeatures.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

using engine::Component;
using engine::Object;

const std::vector<std::type_index>& EditorFeatures::DefautlComponents() {
  static const std::vector<std::type_index> kinds = {typeid(engine::Transform), typeid(engine::RectTransform)};
  return kinds;
}

void EditorFeatures::Destroy(Object* obj) {
  // DestroyAllChildren passes its references on unchecked, so a child that is already gone arrives
  // here as null.
  if (!obj) return;
  if (engine::Application::isPlaying()) Object::Destroy(obj);
  else Object::DestroyImmediate(obj);
}

void EditorFeatures::Destroy(Component* component) {
  if (!component) return;
  if (engine::Application::isPlaying()) Object::Destroy(component);
  else Object::DestroyImmediate(component);
}

namespace {
// Immediate destruction changes the child list, so the children are taken first.
std::vector<engine::Ref<Object>> Children(const Object& parent) {
  std::vector<engine::Ref<Object>> out;
  out.reserve(parent.childCount());
  for (size_t i = 0; i < parent.childCount(); ++i) out.emplace_back(parent.child(i));
  return out;
}
}  // namespace

void EditorFeatures::DestroyAllChildren(Object& parent) {
  for (const auto& c : Children(parent)) Destroy(c.get());
}

void EditorFeatures::DestroyNotUsedObjects(Object& parent, std::span<Object* const> keep) {
  for (const auto& c : Children(parent)) {
    Object* o = c.get();
    if (o && std::find(keep.begin(), keep.end(), o) == keep.end()) Destroy(o);
  }
}

Object* EditorFeatures::FindOrCreateObject(Object& parent, std::string_view name) {
  if (Object* found = parent.FindChild(name)) return found;
  Object* created = Object::Create(std::string(name), &parent);
  // Only a new child gets this pose; a found one keeps its own.
  created->transform().SetLocalPositionAndRotation(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  created->transform().SetLocalScale(engine::Vec3(1));
  return created;
}

Object& EditorFeatures::RemoveUnusedComponents(Object& obj, std::span<Component* const> used) {
  // Copied first because an immediate destroy alters the list being walked; an entry that vanishes
  // meanwhile reads as null and is skipped.
  std::vector<engine::Ref<Component>> all;
  for (const auto& c : obj.components()) all.emplace_back(c.get());
  const auto& defaults = DefautlComponents();
  for (const auto& r : all) {
    Component* c = r.get();
    if (!c || std::find(used.begin(), used.end(), c) != used.end()) continue;
    // Here typeid yields the dynamic type, so a class derived from a default kind is not spared.
    if (std::find(defaults.begin(), defaults.end(), std::type_index(typeid(*c))) != defaults.end()) continue;
    Destroy(c);
  }
  return obj;
}

bool EditorFeatures::SetValues(Component& component, std::string_view json) {
  return engine::Registry::SetValues(component, json, "EditorFeatures.SetValues");
}

std::string EditorFeatures::GetValues(const Component& component) { return engine::Registry::GetValues(component); }

// Passing through the JSON text copies designer fields only, not runtime state.
void EditorFeatures::CopyValues(const Component& from, Component& to) { SetValues(to, GetValues(from)); }

void EditorFeatures::Reset(Component& component) {
  if (!engine::Registry::Clear(component))
    engine::Log::Warning("EditorFeatures.Reset: " + component.kindName() + " on '" + component.object().name() +
                         "' is not a registered kind; nothing changed");
}

// Returning the first match means two pairs of the same Type in SettingUpObject settle on one
// component, with the later data applied over the earlier.
Component* EditorFeatures::ComponentOfKind(Object& obj, std::string_view kind) {
  for (const auto& c : obj.components())
    if (const engine::KindInfo* k = engine::Registry::Of(*c); k && k->name == kind) return c.get();
  return nullptr;
}
