#include "game/levels/objects/Coin.h"

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/MoneyUI.h"

void Coin::OnEnable() {
  // "MaxLevel" is the newest level opened by a completion: every level below it has been won.
  // A level opened in the level tool keeps its coins (it would be saved without them).
  if (engine::Application::isPlaying() && GameManager::CurrentLevelID < engine::Preferences::GetInt(kMaxLevelKey, 0)) object().SetActive(false);
}

void Coin::OnTriggerBegin(engine::Collider& other) {
  if (_costul || other.object().layer() != engine::Layers::NameToLayer(kPartLayer)) return;
  _costul = true;
  MoneyUI::AddMoney(1);
  engine::Vec3 at = transform().position();
  engine::Object::Destroy(&object());
  if (engine::Object* burst = particle.get()) engine::Object::Instantiate(*burst, at, engine::math::Identity());
}

void Coin::Register() { engine::Kind<Coin>("Coin").Field("particle", &Coin::particle); }
