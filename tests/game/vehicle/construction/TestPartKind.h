#pragma once
// A part kind made in code for tests and benchmarks: "<prefix>/<name>" whose templates
// (levels 0 … levels-1) carry the part class T on a box collider, joinable on every side.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/DirectionFlags.h"
#include "game/vehicle/parts/PartType.h"

/// The kind, registered with the resources; `ok` tells whether its fields were accepted.
template <class T>
PartType* MakeTestPartKind(const std::string& prefix, const std::string& name, int levels, int minPartCount,
                           bool* ok = nullptr) {
  std::string fields = "{\"MinPartCount\": " + std::to_string(minPartCount) + ", \"PartLevels\": [";
  std::vector<T*> parts;
  for (int i = 0; i < levels; ++i) {
    std::string path = prefix + "/" + name + std::to_string(i);
    auto root = engine::Object::CreateDetached(name + std::to_string(i));
    root->AddComponent<engine::BoxCollider>();
    T* p = root->AddComponent<T>();
    p->Level = i;
    p->connectionSides = DirectionFlags::Up | DirectionFlags::Right | DirectionFlags::Down | DirectionFlags::Left;
    parts.push_back(p);
    engine::Resources::Add(path, std::make_unique<engine::Template>(std::move(root)));
    fields += (i ? ", " : "") + std::string("{\"asset\": \"") + path + "\"}";
  }
  fields += "]}";
  auto* kind = static_cast<PartType*>(engine::Resources::Add(prefix + "/" + name, std::make_unique<PartType>()));
  bool accepted = engine::Registry::SetValues(*kind, fields);
  if (ok) *ok = accepted;
  for (T* p : parts) p->type = kind;
  return kind;
}
