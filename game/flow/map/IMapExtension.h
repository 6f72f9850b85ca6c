#pragma once
// Generated content of the level map beside the level segments (star gates, gifts). The map
// builder calls every extension on its own object once per laid-out level, before that level's
// segment is placed.
namespace engine {
class Object;
}

class IMapExtension {
 public:
  virtual ~IMapExtension() = default;
  /// `offset` is where the next slot starts along the map; an extension that takes slots adds
  /// `MapBuilder::kSlotLength` to `offset` and 1 to `order` per slot. What it places goes under
  /// `parent`, which the builder empties before each build.
  virtual void Enter(int levelId, float& offset, int& order, engine::Object* parent) = 0;
  /// Removes what the extension generated.
  virtual void Clear() = 0;
};
