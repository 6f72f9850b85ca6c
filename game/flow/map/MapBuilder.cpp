/*
 * Lays out the level map each time the component is switched on. Build collects the extensions on
 * its own object, empties the old generated content, then walks the manager's levels in order and
 * hands the next slot to each one that has a segment. The offsets, slot count and extension list
 * are static, so other code reads the last build through them; OnEndBuilding is raised only after
 * they are filled in.
 */
#include "game/flow/map/MapBuilder.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneFile.h"
#include "game/flow/GameManager.h"
#include "game/flow/map/IMapExtension.h"
#include "game/flow/map/LevelPoint.h"
#include "game/foundation/EditorFeatures.h"
#include "game/levels/Level.h"

void MapBuilder::MapPair::DescribeFields(engine::FieldList<MapPair>& f) {
  f.Field("level", &MapPair::level).Field("mapSegment", &MapPair::mapSegment).Field("left", &MapPair::left);
}

float MapBuilder::OffsetOf(int levelId) {
  if (_levelOffsets.empty()) return 0.0f;
  // With offsets {0: 0, 1: 30, 3: 90}, level 2 finds the entry of 3 here and steps back to 1,
  // giving 30; level 3 finds the end and steps back to its own 90.
  auto after = _levelOffsets.upper_bound(levelId);
  if (after == _levelOffsets.begin()) return after->second;
  return std::prev(after)->second;
}

std::vector<IMapExtension*> MapBuilder::MapExtensions() {
  std::vector<IMapExtension*> live;
  for (const auto& r : _mapExtensions)
    if (auto* e = dynamic_cast<IMapExtension*>(r.get())) live.push_back(e);
  return live;
}

void MapBuilder::OnEnable() { Build(); }

void MapBuilder::OnDisable() {
  // The extensions are cleared before the list, because MapExtensions reads that list.
  for (IMapExtension* e : MapExtensions()) e->Clear();
  _mapExtensions.clear();
}

void MapBuilder::Build() {
  // Only this builder's own extensions: another scene's builder (a scene loaded beside this
  // one) must not place into this map.
  _mapExtensions.clear();
  for (const auto& c : object().components())
    if (dynamic_cast<IMapExtension*>(c.get())) _mapExtensions.emplace_back(c.get());
  _levelOffsets.clear();
  // What the extensions make again in the same place keeps the ids it had, so a scene opened
  // for editing saves back unchanged.
  engine::Object* parent = extensionsParent.get();
  engine::SceneFile::IdPlaces ids;
  if (parent) {
    ids = engine::SceneFile::RecordIds({parent});
    EditorFeatures::DestroyAllChildren(*parent);
  }

  const auto* manager = object().GetComponent<GameManager>();
  if (!manager) engine::Log::Warning("MapBuilder on '" + object().name() + "': no GameManager on its object; the map is empty");
  float offset = 0.0f;
  int order = 0;
  const int count = manager ? manager->LevelCount() : 0;
  for (int i = 0; i < count; ++i) {
    const Level* level = manager->levels[static_cast<size_t>(i)].get();
    const MapPair* pair = nullptr;
    for (const MapPair& p : mapPairs)
      if (level && p.level.get() == level) {
        pair = &p;
        break;
      }
    engine::Object* segment = pair ? pair->mapSegment.get() : nullptr;
    // A level without a segment takes no slot, and the extensions are not entered for it.
    if (!segment) continue;

    for (IMapExtension* e : MapExtensions()) e->Enter(i, offset, order, parent);

    segment->transform().SetPosition({0.0f, 0.0f, offset});
    // With `left` false, slot 0 is plain and slot 1 is mirrored; `left` true swaps them. Since
    // `order` also counts extension slots, a gate before a level flips its side.
    const bool mirrored = pair->left == (order % 2 == 0);
    segment->transform().SetLocalScale(mirrored ? engine::Vec3{-1.0f, 1.0f, 1.0f} : engine::Vec3{1.0f});
    if (auto* point = segment->GetComponentInChildren<LevelPoint>(true)) point->ChangeLevelID(i);
    _levelOffsets[i] = offset;
    offset += kSlotLength;
    ++order;
  }
  // Ids can be handed back only now, once the extensions have made their objects again under the
  // parent.
  if (parent) engine::SceneFile::ReuseIds({parent}, ids);
  Length = order;
  OnEndBuilding.Raise();
}

void MapBuilder::Register() {
  engine::Kind<MapBuilder>("MapBuilder")
      .Field("extensionsParent", &MapBuilder::extensionsParent)
      .Field("mapPairs", &MapBuilder::mapPairs);
}

void MapBuilder::ResetStatics() {
  Length = 0;
  _levelOffsets.clear();
  _mapExtensions.clear();
  OnEndBuilding.Clear();
}
