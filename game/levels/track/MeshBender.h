#pragma once
// Bends one source mesh along one curve or along an interval of a spline into the mesh of its
// object's mesh filter (and its mesh collider, when it has one). Rebuilds in the late frame
// after something marked it dirty: a new interval, source or mode, or a change of the spline
// or curve it follows.
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "game/levels/track/CubicBezierCurve.h"
#include "game/levels/track/FillingMode.h"
#include "game/levels/track/SourceMesh.h"
#include "game/levels/track/Spline.h"

class MeshBender : public engine::Component {
 public:
  MeshBender() = default;
  /// A copy follows nothing until it is given an interval.
  MeshBender(const MeshBender& other);

  const SourceMesh& Source() const { return source_; }
  /// Marks dirty when the value differs (SourceMesh equality).
  void SetSource(const SourceMesh& source);
  FillingMode Mode() const { return mode_; }
  void SetMode(FillingMode mode);

  /// Follow one curve. Throws ArgumentMissingError("curve") for none.
  void SetInterval(CubicBezierCurve* curve);
  /// Follow [start, end] of a spline (end 0: the spline's end). Throws ArgumentMissingError
  /// ("spline") or ArgumentOutOfRangeError with the interval's message.
  void SetInterval(Spline* spline, float intervalStart, float intervalEnd);
  void SetDirty();
  void ComputeIfNeeded();
  void Compute();

  bool isDirty() const { return isDirty_; }
  const engine::MeshPtr& result() const { return result_; }

  void OnEnable() override;
  void OnLateFrame() override;
  void OnTeardown() override;

  /// The checks of a spline interval, shared with the chunk bender.
  static void CheckInterval(const Spline* spline, float intervalStart, float intervalEnd);

  static void Register();

 private:
  void Detach();
  float IntervalLength() const;
  const CurveSample& SampleOnSpline(float key, float distance);
  const CurveSample& SampleOnCurve(float key, float distance);
  void FillOnce();
  void FillRepeat();
  void FillStretch();
  void Finish(const std::vector<uint32_t>& triangles, const std::vector<engine::Vec3>& positions,
              const std::vector<engine::Vec3>& normals,
              const std::array<std::vector<engine::Vec2>, engine::Mesh::kMaxUvChannels>* uvs);

  bool isDirty_ = false;
  engine::MeshPtr result_;
  bool useSpline_ = false;
  engine::Ref<Spline> spline_;
  float intervalStart_ = 0;
  float intervalEnd_ = 0;
  engine::Ref<CubicBezierCurve> curve_;
  std::unordered_map<float, CurveSample> sampleCache_;
  SourceMesh source_;
  FillingMode mode_ = FillingMode::StretchToInterval;
};
