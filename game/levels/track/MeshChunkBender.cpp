/*
 * Tiles a source mesh along an interval of a spline, one child object per whole chunk that fits.
 * The setters, SetInterval and the spline's CurveChanged event mark the bender dirty without
 * building anything, so several changes before a late frame cost one rebuild. The rebuild first
 * finds or creates the children by name and removes the rest, then bends the vertices of each
 * chunk and refreshes its mesh, collider and provided components. A running offset carries the
 * position along the interval from one chunk to the next.
 */
#include "game/levels/track/MeshChunkBender.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshCollision.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/track/MeshBender.h"
#include "game/levels/track/MeshUtility.h"
#include "game/levels/track/ObjectUtility.h"

using engine::Object;
using engine::Vec3;

namespace {

// Checks the object itself before its parents, so the nearest provider wins. The result stays a
// Component because that is what the Ref members hold; Rebuild casts it back to the interface.
template <class I>
engine::Component* FindProvider(const Object& from) {
  for (const Object* o = &from; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<I*>(c.get())) return c.get();
  return nullptr;
}

// Compares exact types: a component derived from one of these three does not count as default and
// is removed from a chunk unless a pair names its kind.
bool IsDefaultComponent(const engine::Component& c) {
  const std::type_info& t = typeid(c);
  return t == typeid(engine::MeshRenderer) || t == typeid(engine::MeshFilter) || t == typeid(engine::MeshCollider);
}

// Writes a stamped component's values: only the members present in the text change.
bool StampValues(engine::Component& c, const std::string& data) { return engine::Registry::SetValues(c, data, "stamp"); }

}  // namespace

// The spline, interval and providers are left out because the CurveChanged subscription belongs to
// the other object; a copied reference alone would bring no change events.
MeshChunkBender::MeshChunkBender(const MeshChunkBender& other)
    : engine::Component(other),
      source_(other.source_),
      material_(other.material_),
      tag_(other.tag_),
      layer_(other.layer_),
      generateColliders_(other.generateColliders_) {}

void MeshChunkBender::Register() {
  engine::Kind<MeshChunkBender>("MeshChunkBender")
      .Field("intervalStart", &MeshChunkBender::intervalStart_)
      .Field("intervalEnd", &MeshChunkBender::intervalEnd_)
      .Field("tag", &MeshChunkBender::tag_)
      .Field("layer", &MeshChunkBender::layer_)
      .Field("generateColliders", &MeshChunkBender::generateColliders_);
}

// SourceMesh equality has a tolerance, so a change smaller than that keeps the old source and
// causes no rebuild.
void MeshChunkBender::SetSource(const SourceMesh& source) {
  if (source == source_) return;
  source_ = source;
  SetDirty();
}
void MeshChunkBender::SetMaterial(engine::MaterialPtr material) {
  if (material == material_) return;
  material_ = std::move(material);
  SetDirty();
}
void MeshChunkBender::SetTag(const std::string& tag) {
  if (tag == tag_) return;
  tag_ = tag;
  SetDirty();
}
void MeshChunkBender::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  SetDirty();
}
void MeshChunkBender::SetGenerateColliders(bool on) {
  if (on == generateColliders_) return;
  generateColliders_ = on;
  SetDirty();
}

void MeshChunkBender::Detach() {
  if (Spline* s = spline_.get()) s->CurveChanged.Remove(this, &MeshChunkBender::SetDirty);
}

void MeshChunkBender::SetInterval(Spline* spline, float intervalStart, float intervalEnd) {
  // Checked before anything changes: when this throws, the former spline, interval and
  // subscription are still in place.
  MeshBender::CheckInterval(spline, intervalStart, intervalEnd);
  // Has to run while spline_ still names the old spline, or that one would keep calling SetDirty.
  // It also keeps a repeated call with the same spline at one subscription.
  Detach();
  spline_ = spline;
  spline->CurveChanged.Add(this, &MeshChunkBender::SetDirty);
  intervalStart_ = intervalStart;
  intervalEnd_ = intervalEnd;
  SetDirty();
}

void MeshChunkBender::SetDirty() {
  // Providers are looked up here and not in Rebuild, so moving the object under another parent
  // takes effect at the next SetDirty.
  meshIDProvider_ = FindProvider<IMeshIDProvider>(object());
  componentsProvider_ = FindProvider<IComponentsProvider>(object());
  isDirty_ = true;
}

void MeshChunkBender::Compute() {
  // Cleared before the work, so a mark set during Rebuild survives and leads to another pass.
  isDirty_ = false;
  Rebuild();
}

void MeshChunkBender::ComputeIfNeeded() {
  if (isDirty_) Compute();
}

void MeshChunkBender::OnLateFrame() {
  if (isDirty_) Compute();
}

void MeshChunkBender::OnTeardown() { Detach(); }

void MeshChunkBender::Rebuild() {
  Spline* spline = spline_.get();
  // Leaves before the cleanup of children, so chunks built earlier stay as they are. The dirty
  // flag is already cleared, so the warning is not repeated each frame.
  if (!spline || !source_.Mesh()) {
    engine::Log::Warning(engine::Format("MeshChunkBender on '{0}': no spline or no source mesh; nothing built",
                                        object().name()));
    return;
  }
  float splineLength = spline->Length;
  float intervalLength = (intervalEnd_ != 0 ? intervalEnd_ : splineLength) - intervalStart_;
  int count = 0;
  // The negated comparisons also catch NaN. The count then stays 0 and all existing children are
  // removed below.
  if (!(source_.Length() > 0) || !(splineLength > 0)) {
    // A source whose vertices share one x would give endless chunks; a spline without length
    // has nowhere to put them.
    engine::Log::Warning(engine::Format("MeshChunkBender on '{0}': {1} has no length; no chunks built",
                                        object().name(), splineLength > 0 ? "the source mesh" : "the spline"));
  } else if (intervalLength >= source_.Length()) {
    // Rounds down to whole chunks: an interval of 10 with a mesh of length 3 gives 3 chunks and
    // leaves the last 1 uncovered.
    count = static_cast<int>(std::floor(intervalLength / source_.Length()));
  }

  std::vector<Object*> chunks;
  for (int i = 0; i < count; ++i) {
    std::string name = engine::Format("Chunk{0}", i);
    Object* chunk = object().FindChild(name);
    // Destruction is deferred in play, so a child dropped by an earlier rebuild can still be found
    // by name; reusing it would lose the chunk soon after.
    if (!chunk || chunk->isDestroying()) {
      chunk = ObjectUtility::Create<engine::MeshFilter, engine::MeshRenderer>(name, &object());
      chunk->GetComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(name);
    }
    if (auto* r = chunk->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(material_);
    chunks.push_back(chunk);
  }
  // Any child that is not a current chunk goes, whatever its name. They are listed first because
  // immediate destruction in edit mode changes the child list being indexed.
  std::vector<Object*> stale;
  for (size_t i = 0; i < object().childCount(); ++i)
    if (std::find(chunks.begin(), chunks.end(), object().child(i)) == chunks.end()) stale.push_back(object().child(i));
  for (Object* o : stale) ObjectUtility::Destroy(o);

  auto* meshes = dynamic_cast<IMeshIDProvider*>(meshIDProvider_.get());
  auto* stamps = dynamic_cast<IComponentsProvider*>(componentsProvider_.get());
  float offset = 0;
  for (int i = 0; i < count; ++i) {
    Object& chunk = *chunks[static_cast<size_t>(i)];
    std::optional<SourceMesh> own = meshes ? meshes->GetMeshFromID(i) : std::nullopt;
    // A chunk without a mesh of its own uses the common source. The reference may point into own,
    // which lives as long as this pass of the loop.
    const SourceMesh& src = own && own->Mesh() ? *own : source_;

    // Samples of an earlier rebuild may come from an older shape of the spline. Within a chunk,
    // vertices with the same x share one sample.
    sampleCache_.clear();
    std::vector<Vec3> positions, normals;
    positions.reserve(src.Vertices().size());
    normals.reserve(src.Vertices().size());
    for (const MeshVertex& v : src.Vertices()) {
      // Distance from the interval's start: with MinX -1 and offset 3, a vertex at x 0.5 gets 4.5,
      // and an interval starting at 2 puts it at 6.5 on the spline.
      float k = v.position.x - src.MinX() + offset;
      auto it = sampleCache_.find(k);
      if (it == sampleCache_.end()) {
        float d = k + intervalStart_;
        while (d > splineLength) d -= splineLength;  // keys past the end wrap to the start
        // The clamp keeps a slightly negative distance from making GetSampleAtDistance throw.
        it = sampleCache_.emplace(k, spline->GetSampleAtDistance(std::max(d, 0.0f))).first;
      }
      MeshVertex bent = it->second.GetBent(v);
      positions.push_back(bent.position);
      normals.push_back(bent.normal);
    }
    chunk.SetLayer(layer_);
    chunk.SetTag(tag_);

    std::vector<TypeDataPair> pairs;
    // When the provider returns false, whatever it wrote is discarded, so the chunk loses its
    // non-default components.
    if (!stamps || !stamps->GetAddedComponents(i, pairs)) pairs.clear();
    // Collected first, since destroying a component at once would change the list being walked.
    std::vector<engine::Component*> unused;
    for (const auto& c : chunk.components()) {
      if (IsDefaultComponent(*c)) continue;
      std::string kind = c->kindName();
      bool stamped = std::any_of(pairs.begin(), pairs.end(), [&](const TypeDataPair& p) { return p.Type == kind; });
      if (!stamped) unused.push_back(c.get());
    }
    for (engine::Component* c : unused) Object::DestroyImmediate(c);

    auto* filter = chunk.GetComponent<engine::MeshFilter>();
    if (!filter) filter = chunk.AddComponent<engine::MeshFilter>();
    if (!filter->sharedMesh) filter->sharedMesh = std::make_shared<engine::Mesh>(chunk.name());
    engine::Mesh& mesh = *filter->sharedMesh;
    MeshUtility::FillMesh(mesh, *src.Mesh(), &src.Triangles(), &positions, &normals);

    auto* collider = chunk.GetComponent<engine::MeshCollider>();
    if (!collider && generateColliders_) collider = chunk.AddComponent<engine::MeshCollider>();
    // Made after FillMesh because it is built from the bent mesh. The flag above decides only
    // whether a missing collider is added; an existing one is refreshed either way.
    if (collider) collider->mesh = engine::ToCollisionMesh(mesh);

    for (const TypeDataPair& pair : pairs) {
      engine::Component* comp = nullptr;
      for (const auto& c : chunk.components())
        if (c->kindName() == pair.Type) {
          comp = c.get();
          break;
        }
      if (!comp) comp = engine::Registry::AddComponent(chunk, pair.Type);
      if (!comp) {
        engine::Log::Warning(engine::Format("MeshChunkBender on '{0}': chunk {1}: unknown component kind '{2}'",
                                            object().name(), i, pair.Type));
        continue;
      }
      // The first pair of the component's kind gives the values.
      const TypeDataPair& first =
          *std::find_if(pairs.begin(), pairs.end(), [&](const TypeDataPair& p) { return p.Type == pair.Type; });
      StampValues(*comp, first.Data);
      // Runs after the values are stamped, and again on each rebuild for a component that was
      // kept, so Initialize must bear repeated calls.
      if (auto* init = dynamic_cast<IInitializableComponent*>(comp)) init->Initialize();
    }
    offset += src.Length();
  }
}
