#pragma once
// One kind of part the player owns, moves and merges, with one part template per merge level.
// Its asset name (resource path) is its identity in stored constructions.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

class PartType : public engine::Asset {
 public:
  /// Template for each merge level; index 0 is the lowest. The template at index i is a part of
  /// this kind at level i.
  const std::vector<engine::Ref<engine::Object>>& PartLevels() const { return _partLevels; }
  /// 0: merging is never limited; otherwise two parts of the kind merge only while more than
  /// this many parts of the kind are active.
  int MinPartCount() const { return _minPartCount; }

  /// A level-`level` part can merge into the next level (it is not the highest).
  bool CanMerge(int level) const { return level >= 0 && level + 1 < static_cast<int>(_partLevels.size()); }
  /// A level-`level` part can split into two of the level below.
  bool CanDeMerge(int level) const { return level >= 1 && level < static_cast<int>(_partLevels.size()); }
  /// Whether `activeCount` active parts of the kind leave room for a merge.
  bool MergeAllowedWith(int activeCount) const { return _minPartCount == 0 || activeCount > _minPartCount; }

  static void Register();

 private:
  std::vector<engine::Ref<engine::Object>> _partLevels;
  int _minPartCount = 0;
};
