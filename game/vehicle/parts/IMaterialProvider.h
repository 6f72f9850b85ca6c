#pragma once
#include "engine/render/Material.h"

/// The material a part's look changes through.
class IMaterialProvider {
 public:
  virtual ~IMaterialProvider() = default;
  virtual engine::MaterialPtr GetMainMaterial() = 0;
};
