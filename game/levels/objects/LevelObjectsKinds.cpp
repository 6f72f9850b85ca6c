/*
 * Gathers the start-up work of the level objects in two calls. One registers the component kinds,
 * so that scene data can name them and fill their fields; the other adds the hooks that must run
 * before a scene exists. The record marker service appears only among the hooks, because it is no
 * component and has no kind.
 */
#include "game/levels/objects/LevelObjectsKinds.h"

#include "engine/core/Application.h"
#include "game/levels/LevelsKinds.h"
#include "game/levels/objects/BallTarget.h"
#include "game/levels/objects/Balloon.h"
#include "game/levels/objects/CameraController.h"
#include "game/levels/objects/Coin.h"
#include "game/levels/objects/CycleObjects.h"
#include "game/levels/objects/DestroyChecker.h"
#include "game/levels/objects/DieLineSettings.h"
#include "game/levels/objects/DieLineSpawner.h"
#include "game/levels/objects/DieText.h"
#include "game/levels/objects/FinishTrigger.h"
#include "game/levels/objects/GameObstaclesTimer.h"
#include "game/levels/objects/GameStartHandler.h"
#include "game/levels/objects/Gravitation.h"
#include "game/levels/objects/Hummer.h"
#include "game/levels/objects/Jiggler.h"
#include "game/levels/objects/LevelFailedHandler.h"
#include "game/levels/objects/Mover.h"
#include "game/levels/objects/RandomShower.h"
#include "game/levels/objects/RandomText.h"
#include "game/levels/objects/RecordText.h"
#include "game/levels/objects/Rotator.h"
#include "game/levels/objects/Spikes.h"
#include "game/levels/objects/Wall.h"
#include "game/levels/track/TrackKinds.h"

void RegisterLevelObjectsKinds() {
  // The level and track kinds come first, ahead of the objects that stand on them.
  RegisterLevelsKinds();
  RegisterTrackKinds();
  FinishTrigger::Register();
  Coin::Register();
  DestroyChecker::Register();
  Gravitation::Register();
  GameStartHandler::Register();
  LevelFailedHandler::Register();
  BallTarget::Register();
  Balloon::Register();
  // The base kind is registered ahead of `Hummer` and `Spikes`, which both name it as their base;
  // keep it before any new timed obstacle.
  Game::Obstacles::Timer::Register();
  Hummer::Register();
  Spikes::Register();
  Wall::Register();
  CycleObjects::Register();
  Mover::Register();
  Rotator::Register();
  Jiggler::Register();
  DieLineSettings::Register();
  DieText::Register();
  RecordText::Register();
  RandomText::Register();
  RandomShower::Register();
  CameraController::Register();
}

void RegisterLevelObjectsStartupHooks() {
  // With no scene object to create it, the service gets its subscriptions only through this hook.
  DieLineSpawner::RegisterStartupHook();
  // Every game scene starts under the game's gravity (zones switched off on the way out put it
  // back too), not the physics world's own default.
  engine::Application::AddStartupHook(engine::StartupStage::BeforeSceneLoad, 0, "Gravitation",
                                      &Gravitation::ApplyResetGravity);
}
