/*
 * Answers, for a chunk id, which transformed source mesh to use and which component values to
 * stamp. CustomSegments finds the covering range and forwards the question to that SplineSegment,
 * which builds its start, filler and end sources on first request and keeps them. After a mesh or
 * transform field changes, OnValidate has to run, since the cached sources still reflect the old
 * values.
 */
#include "game/levels/track/CustomSegments.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/data/SharedAssets.h"
#include "game/levels/track/MeshChunkBender.h"

void SplineSegment::DescribeFields(engine::FieldList<SplineSegment>& f) {
  f.Field("StartMesh", &SplineSegment::StartMesh)
      .Field("FillerMesh", &SplineSegment::FillerMesh)
      .Field("EndMesh", &SplineSegment::EndMesh)
      .Field("StartEndSegment", &SplineSegment::StartEndSegment)
      .Field("translate", &SplineSegment::translate)
      .Field("rotate", &SplineSegment::rotate)
      .Field("scale", &SplineSegment::scale)
      .Field("customComponents", &SplineSegment::customComponents);
}

const SourceMesh& SplineSegment::Cached(std::optional<SourceMesh>& cache, const engine::MeshPtr& mesh) {
  if (!cache)
    cache = SourceMesh::Build(mesh).Translate(translate).Rotate(engine::math::Euler(rotate)).Scale(scale);
  return *cache;
}

const SourceMesh& SplineSegment::StartSource() { return Cached(startMesh_, StartMesh); }
const SourceMesh& SplineSegment::FillerSource() { return Cached(fillerMesh_, FillerMesh); }
const SourceMesh& SplineSegment::EndSource() { return Cached(endMesh_, EndMesh); }

void SplineSegment::Dispose() {
  startMesh_.reset();
  fillerMesh_.reset();
  endMesh_.reset();
}

std::optional<SourceMesh> SplineSegment::GetMeshFromID(int id) {
  int x = StartEndSegment.x, y = StartEndSegment.y;
  if (id < x || id > y) return std::nullopt;
  // Tested before the start and end ids, so a range of one chunk uses the filler. With the range
  // 0..4, id 0 is the start, 1 to 3 are filler and 4 is the end.
  if (x == y) return FillerSource();
  if (id == x) return StartSource();
  if (id == y) return EndSource();
  return FillerSource();
}

std::vector<TypeDataPair> SplineSegment::GetAddedComponents() const {
  std::vector<TypeDataPair> out;
  for (const auto& ref : customComponents)
    if (engine::Component* c = ref.get()) out.push_back({c->kindName(), engine::Registry::GetValues(*c)});
  return out;
}

SplineSegment* CustomSegments::Covering(int id) {
  // Where ranges overlap, the first in the list wins: with 0..4 listed before 4..8, id 4 gets the
  // first range's end mesh.
  for (SplineSegment& s : segments)
    if (s.StartEndSegment.x <= id && id <= s.StartEndSegment.y) return &s;
  return nullptr;
}

std::optional<SourceMesh> CustomSegments::GetMeshFromID(int id) {
  SplineSegment* s = Covering(id);
  return s ? s->GetMeshFromID(id) : std::nullopt;
}

bool CustomSegments::GetAddedComponents(int id, std::vector<TypeDataPair>& pairs) {
  SplineSegment* s = Covering(id);
  // Outside the ranges pairs keeps its contents; a covered chunk without templates returns true
  // with an empty list.
  if (!s) return false;
  pairs = s->GetAddedComponents();
  return true;
}

void CustomSegments::OnValidate() {
  for (SplineSegment& s : segments) s.Dispose();
  if (auto* bender = object().GetComponentInChildren<MeshChunkBender>(true)) bender->SetDirty();
}

void CustomSegments::Register() { engine::Kind<CustomSegments>("CustomSegments").Field("segments", &CustomSegments::segments); }
