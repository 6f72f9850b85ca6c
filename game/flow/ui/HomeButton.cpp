/*
 * Switches the button's object off at creation for players still in the first levels, and
 * otherwise hides it when the game start event is raised.
 */
#include "game/flow/ui/HomeButton.h"

#include "engine/core/Object.h"
#include "engine/core/Application.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"

void HomeButton::OnCreate() {
  // A scene opened for editing keeps its objects as saved.
  if (!engine::Application::isPlaying()) return;
  // With nothing stored the level reads as 0, so a new player does not see the button.
  if (engine::Preferences::GetInt(GameManager::kMaxLevelKey, 0) <= kHiddenUpToMaxLevel) {
    object().SetActive(false);
    return;
  }
  GameManager::OnGameStart.Add(this, &HomeButton::Hide);
}

void HomeButton::Hide() { object().SetActive(false); }

void HomeButton::OnTeardown() { GameManager::OnGameStart.Remove(this, &HomeButton::Hide); }

void HomeButton::Register() { engine::Kind<HomeButton>("HomeButton"); }
