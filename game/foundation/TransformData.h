#pragma once
// A position, rotation and scale record kept in designer data by the placement tools.
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace DataExtension {

struct TransformData {
  engine::Vec3 Position{0};
  /// Degrees about x, y and z, applied z, then x, then y.
  engine::Vec3 Euler{0};
  engine::Vec3 Scale{1};

  TransformData() = default;
  TransformData(engine::Vec3 position, engine::Vec3 euler, engine::Vec3 scale)
      : Position(position), Euler(euler), Scale(scale) {}

  engine::Quat Rotation() const;
  /// Translation × rotation × scale.
  engine::Mat4 Matrix() const;

  static void DescribeFields(engine::FieldList<TransformData>& f) {
    f.Field("Position", &TransformData::Position).Field("Euler", &TransformData::Euler).Field("Scale", &TransformData::Scale);
  }
};

}  // namespace DataExtension
