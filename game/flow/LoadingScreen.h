#pragma once
// The loading scene's component: it loads the game scene in the background and holds its
// activation until the publisher's consent gate is open (consent stored, or the privacy policy
// switched off), so the game scene never opens before consent is given.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneLoadOperation;
}

class LoadingScreen : public engine::Component {
 public:
  /// Build index of the game scene.
  static constexpr int kGameSceneIndex = 1;

  /// The routine of the first frame: begin the load held back, wait a frame at a time for the
  /// gate, then let the game scene open.
  engine::Routine LoadMainScene();

  /// The load under way (none before the first frame).
  const engine::SceneLoadOperation* Operation() const { return _operation.get(); }

  void OnStart() override;

  static void Register();

 private:
  std::shared_ptr<engine::SceneLoadOperation> _operation;
};
