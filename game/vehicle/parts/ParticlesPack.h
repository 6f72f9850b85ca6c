#pragma once
// The exchangeable trail effects (resource "Trails/TrailsPack"); a trail's id is its index.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

class ParticlesPack : public engine::Asset {
 public:
  static constexpr const char* kPath = "Trails/TrailsPack";

  const std::vector<engine::Ref<engine::Object>>& Particles() const { return _particles; }

  static void Register();

 private:
  std::vector<engine::Ref<engine::Object>> _particles;
};
