#pragma once
// A look for a skinned model: the mesh that replaces the model's own. Skins are designer records
// found by name under "Skins/"; the record's name is the skin's name in stored keys.
#include <string>
#include <string_view>

#include "engine/data/Asset.h"
#include "engine/render/Mesh.h"

class Skin : public engine::Asset {
 public:
  static constexpr const char* kFolder = "Skins/";

  /// The replacement mesh.
  engine::MeshPtr Mesh;

  /// The skin's name: the last part of its resource path ("Skins/Racer" is "Racer").
  std::string Name() const;

  /// True for a name that can only name a record directly under "Skins/": not empty, no path
  /// separator, no "..". A stored name is outside input.
  static bool IsSafeName(std::string_view name);
  /// The skin called `name`, or none (an unsafe name, or no such record).
  static Skin* Load(std::string_view name);

  static void Register();
};
