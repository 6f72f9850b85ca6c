#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Part;

/// Plays a burst of particles where a merged part is created.
class MergeEffect : public engine::Component {
 public:
  /// The burst's template.
  engine::Ref<engine::Object> particles;
  /// Seconds (scaled) after which a burst's copy is removed.
  float lifetime = 3;

  MergeEffect() = default;
  MergeEffect(const MergeEffect& other)
      : engine::Component(other), particles(other.particles), lifetime(other.lifetime) {}

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  void OnAddPart(Part* part, bool merged);
};
