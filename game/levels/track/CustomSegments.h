#pragma once
// Per-chunk choices of a chunked track: ranges of chunk ids, each with its start, filler and end
// meshes and the components to stamp onto its chunks.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "engine/render/Mesh.h"
#include "game/levels/track/TypeDataPair.h"

class SplineSegment : public IMeshIDProvider {
 public:
  engine::MeshPtr StartMesh, FillerMesh, EndMesh;
  /// First and last chunk id of the range, both included.
  engine::Vec2i StartEndSegment{0, 0};
  engine::Vec3 translate{0};
  /// Euler degrees.
  engine::Vec3 rotate{0};
  engine::Vec3 scale{1};
  /// Template components, one per kind to stamp.
  std::vector<engine::Ref<engine::Component>> customComponents;

  std::optional<SourceMesh> GetMeshFromID(int id) override;
  std::vector<TypeDataPair> GetAddedComponents() const;
  const SourceMesh& StartSource();
  const SourceMesh& FillerSource();
  const SourceMesh& EndSource();
  /// Empties the cached sources.
  void Dispose();

  static void DescribeFields(engine::FieldList<SplineSegment>& f);

 private:
  const SourceMesh& Cached(std::optional<SourceMesh>& cache, const engine::MeshPtr& mesh);
  std::optional<SourceMesh> startMesh_, fillerMesh_, endMesh_;
};

class CustomSegments : public engine::Component, public IComponentsProvider, public IMeshIDProvider {
 public:
  std::vector<SplineSegment> segments;

  std::optional<SourceMesh> GetMeshFromID(int id) override;
  bool GetAddedComponents(int id, std::vector<TypeDataPair>& pairs) override;
  /// After a designer change: drops the cached sources and marks the chunk bender below dirty.
  void OnValidate();

  static void Register();

 private:
  SplineSegment* Covering(int id);
};
