#pragma once
// The modal input block that the map honours while a tutorial step or a gift window is in
// front. It counts across scene reloads. Blocks are added and removed by callers in pairs, or
// held by an owner: an owner's blocks are released when it is destroyed, so a window torn down
// by a reload (or a tween killed with its target) never leaves the map locked. As a scene
// component it holds one block while it is switched on.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BlockInteractable : public engine::Component {
 public:
  /// True while any block is held.
  static bool Blocked() { return BlockCount() != 0; }
  /// The blocks held: the anonymous ones plus those of live owners.
  static int BlockCount();

  /// One anonymous block more.
  static void AddBlock() { ++_blockCount; }
  /// One anonymous block fewer; never below 0 (an extra removal must not lock the map later).
  static void RemoveBlock();
  /// One block more held by `owner`, released at the latest when `owner` is destroyed.
  static void AddBlock(const engine::Trackable& owner);
  /// One block of `owner` fewer; nothing when it holds none.
  static void RemoveBlock(const engine::Trackable& owner);

  void OnEnable() override { AddBlock(*this); }
  void OnDisable() override { RemoveBlock(*this); }

  /// Back to the state of a new process (tests).
  static void ResetStatics();

  static void Register();

 private:
  struct Held {
    std::shared_ptr<engine::LifeToken> owner;
    const void* address;
    int count;
  };
  static void DropDead();

  static inline int _blockCount = 0;
  static inline std::vector<Held> _held;
};
