#pragma once
// Lays the level map out each time it is switched on (every load of the game scene, and while
// the scene is edited): one designer segment per level along the forward axis, one slot of
// `kSlotLength` apart, mirrored by slot parity, with the slots the map extensions take (star
// gates, ...) in between. It records where each level sits for the map's camera.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"

class IMapExtension;
class Level;

class MapBuilder : public engine::Component {
 public:
  struct MapPair {
    /// The level this segment belongs to.
    engine::Ref<Level> level;
    /// The segment; it holds the level's point somewhere below it.
    engine::Ref<engine::Object> mapSegment;
    /// Flips the side on which the segment is mirrored.
    bool left = false;
    static void DescribeFields(engine::FieldList<MapPair>& f);
  };

  /// Parent of everything the extensions generate; emptied at each build.
  engine::Ref<engine::Object> extensionsParent;
  /// The map segment of each level.
  std::vector<MapPair> mapPairs;

  /// Length of one slot along the forward axis.
  static constexpr float kSlotLength = 30.0f;

  /// Slots taken by the last build (levels with a segment plus the extensions' slots).
  static inline int Length = 0;
  /// Level id to the forward offset of its segment, from the last build.
  static const std::map<int, float>& LevelOffsets() { return _levelOffsets; }
  /// The offset of `levelId`; a level without a segment reads the offset of the last laid-out
  /// level before it (the first laid-out level when none lies before it, 0 on an empty map).
  static float OffsetOf(int levelId);
  /// Raised at the end of every build.
  static inline engine::Event<> OnEndBuilding;
  /// The extensions found at the last build (live ones), in component order.
  static std::vector<IMapExtension*> MapExtensions();

  int ExecutionOrder() const override { return -10; }
  void OnEnable() override;
  void OnDisable() override;

  static void Register();
  /// Back to the state of a new process (tests).
  static void ResetStatics();

 private:
  void Build();

  static inline std::map<int, float> _levelOffsets;
  static inline std::vector<engine::Ref<engine::Component>> _mapExtensions;
};
