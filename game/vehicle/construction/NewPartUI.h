#pragma once
// The new-part popup: the first time a merge produces a new highest level of a part kind, a
// window shows a model of that part and dragging stops until the player continues.
//
// The model is a copy of the part's template that keeps only its looks (meshes and labels): it
// is made under a switched-off holder and stripped before anything in it is set up, so no wheel
// registers, no thruster listens and no effect holds a material provider.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class PartType;
namespace engine {
class ParticleSystem;
}

class NewPartUI : public engine::Component {
 public:
  // --- Designer fields ---
  engine::Ref<engine::Object> window;
  /// Where the model stands.
  engine::Ref<engine::Object> spawnPoint;
  engine::Ref<engine::ParticleSystem> particles;
  /// Uniform local scale of the model.
  float scale = 1;

  static constexpr const char* kLastLevelKeyPrefix = "LastLevel:";
  /// "LastLevel:" + the part type's asset name.
  static std::string LastLevelKey(const PartType& type);

  /// On every merge: shows the popup when `level` is above the highest level ever produced.
  void Check(const PartType* partType, int level);
  /// Opens the window with a model of `tpl`.
  void Show(const engine::Object& tpl);
  /// The continue button: closes the window and lets dragging go on.
  void UI_Continue();

  /// The model shown last, or none.
  engine::Object* Model() const { return _lastObj.get(); }
  bool Showing() const { return _showing; }

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  engine::Ref<engine::Object> _lastObj;
  /// The window is up and holds the drag block.
  bool _showing = false;
};
