#include "game/flow/LoadingScreen.h"

#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "game/services/publisher/Kestrova.h"

void LoadingScreen::OnStart() { engine::StartRoutine(this, LoadMainScene()); }

engine::Routine LoadingScreen::LoadMainScene() {
  _operation = engine::SceneLoader::LoadSceneAsync(kGameSceneIndex);
  _operation->allowSceneActivation = false;
  // With the privacy policy switched off nothing ever stores consent; the gate then counts as
  // open, and the game scene opens without storing anything.
  engine::WaitUntil consent{[] { return Kestrova::ConsentGateOpen(); }};
  co_await consent;
  _operation->allowSceneActivation = true;
}

void LoadingScreen::Register() { engine::Kind<LoadingScreen>("LoadingScreen"); }
