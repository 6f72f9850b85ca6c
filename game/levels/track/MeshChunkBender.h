#pragma once
// Cuts a spline interval into chunk-length pieces, each its own child "Chunk{i}" with a bent
// mesh, an optional mesh collider, the bender's layer and tag, and the components a provider
// stamps onto it. Rebuilds in the late frame once marked dirty.
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/levels/track/SourceMesh.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/TypeDataPair.h"

class MeshChunkBender : public engine::Component {
 public:
  MeshChunkBender() = default;
  /// A copy follows nothing until it is given an interval.
  MeshChunkBender(const MeshChunkBender& other);

  // Each setter marks dirty only when the value changes.
  const SourceMesh& Source() const { return source_; }
  void SetSource(const SourceMesh& source);
  const engine::MaterialPtr& Material() const { return material_; }
  void SetMaterial(engine::MaterialPtr material);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag);
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  bool GenerateColliders() const { return generateColliders_; }
  void SetGenerateColliders(bool on);

  /// The checks and messages of MeshBender::SetInterval, without its early return.
  void SetInterval(Spline* spline, float intervalStart, float intervalEnd);
  /// Finds the providers (on this object or the nearest parent) and marks dirty.
  void SetDirty();
  void Compute();
  void ComputeIfNeeded();
  bool isDirty() const { return isDirty_; }

  void OnLateFrame() override;
  void OnTeardown() override;

  static void Register();

 private:
  void Rebuild();
  void Detach();

  engine::Ref<Spline> spline_;
  bool isDirty_ = false;
  float intervalStart_ = 0;
  float intervalEnd_ = 0;
  SourceMesh source_;
  engine::Ref<engine::Component> meshIDProvider_;
  engine::Ref<engine::Component> componentsProvider_;
  engine::MaterialPtr material_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool generateColliders_ = true;
  std::unordered_map<float, CurveSample> sampleCache_;
};
