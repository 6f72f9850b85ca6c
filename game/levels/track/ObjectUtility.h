#pragma once
// Creating and destroying generated objects the same way in the level tool and in play:
// destruction is deferred while the game plays and immediate in edit mode.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Object.h"

class ObjectUtility {
 public:
  /// A new child of `parent` with the components `C...`, at the parent's origin, unrotated,
  /// unscaled.
  template <class... C>
  static engine::Object* Create(std::string name, engine::Object* parent) {
    engine::Object* o = engine::Object::Create(std::move(name), parent);
    ResetLocal(*o);
    (o->AddComponent<C>(), ...);
    return o;
  }
  /// A copy of `original` under `parent` with the same local reset.
  static engine::Object* Instantiate(const engine::Object& original, engine::Object* parent);
  static void Destroy(engine::Object* object);
  static void Destroy(engine::Component* component);
  /// Lists the children first, then destroys each.
  static void DestroyChildren(engine::Object& object);

 private:
  static void ResetLocal(engine::Object& o);
};
