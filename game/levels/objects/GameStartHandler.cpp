/*
 * Passes two flow-manager events on to scene events, each through a private method subscribed at
 * creation.
 */
#include "game/levels/objects/GameStartHandler.h"

#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"

void GameStartHandler::OnCreate() {
  GameManager::OnGameStart.Add(this, &GameStartHandler::GameStarted);
  GameManager::OnLevelEnd.Add(this, &GameStartHandler::LevelEnded);
}

void GameStartHandler::GameStarted() { OnGameStart.Invoke(); }

// The unnamed parameter is the star count; it is there to match the event's signature.
void GameStartHandler::LevelEnded(int) { OnLevelEnd.Invoke(); }

void GameStartHandler::Register() {
  engine::Kind<GameStartHandler>("GameStartHandler")
      .Field("OnGameStart", &GameStartHandler::OnGameStart)
      .Field("OnLevelEnd", &GameStartHandler::OnLevelEnd);
}
