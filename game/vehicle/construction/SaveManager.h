#pragma once
// The cell codec of the stored construction, and the catalogue of part kinds that turns a
// stored kind name back into a part template.
//
// A cell key holds the asset name of the part's kind, and its "Level" twin the merge level.
// Stored values are outside input: an unknown kind or an impossible level restores nothing for
// that cell, with one line naming the key.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/PartType.h"

class Part;

class SaveManager : public engine::Component {
 public:
  static constexpr const char* kGridCells = "GridC";
  static constexpr const char* kMainParts = "MainParts";
  static constexpr const char* kSavedMainLevel = "SavedMainLevel";

  /// The current instance, set at its creation.
  static SaveManager* Instance() { return _instance.get(); }

  /// Every kind that can be stored; a kind missing here cannot be restored.
  std::vector<engine::Ref<PartType>> partTypes;

  /// Writes `part`'s kind under `key` and its level under "Level" + `key`; no part (or one
  /// without a kind) stores the empty text and leaves the level.
  static void Save(const std::string& key, const Part* part);
  /// The template of the kind and level stored under `key`, or none.
  static engine::Object* Load(const std::string& key);

  int ExecutionOrder() const override { return -10; }
  void OnCreate() override;

  static void Register();

 private:
  static inline engine::Ref<SaveManager> _instance;
};
