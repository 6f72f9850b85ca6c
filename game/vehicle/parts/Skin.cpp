/*
 * Converts between skin names and resource paths, and checks a name before building a path from
 * it: "Racer" loads "Skins/Racer", while "a/b" gives no skin.
 */
#include "game/vehicle/parts/Skin.h"

#include "engine/data/Registry.h"
#include "engine/render/RenderKinds.h"

std::string Skin::Name() const {
  const std::string& p = path();
  const auto slash = p.find_last_of('/');
  // A path without a slash is already the name.
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

bool Skin::IsSafeName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

Skin* Skin::Load(std::string_view name) {
  if (!IsSafeName(name)) return nullptr;
  return engine::Resources::Load<Skin>(std::string(kFolder) + std::string(name));
}

void Skin::Register() { engine::Kind<Skin>("Skin").Field("Mesh", &Skin::Mesh); }
