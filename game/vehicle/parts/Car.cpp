/*
 * Drives the vehicle root in two stages separated by _launched. The launch step collects the drive
 * handlers, measures the renderers, places the follow anchor and lowers the root last. Each later
 * frame eases _control toward the pointer state and passes it on. The handler list is built only
 * at launch, so a driven part added afterwards gets no input until another launch event.
 */
#include "game/vehicle/parts/Car.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/parts/PlayerPart.h"

void Car::ResetStatics() {
  _instance.Reset();
  _follow.Reset();
}

void Car::OnCreate() {
  _instance = this;
  GameManager::OnGameStart.Add(this, &Car::OnGameStart);
}

void Car::OnTeardown() { GameManager::OnGameStart.Remove(this, &Car::OnGameStart); }

std::vector<IRPMHandler*> Car::RpmHandlers() const {
  std::vector<IRPMHandler*> out;
  // The raw handler pointer is valid only while its component lives, so the owner is tested before
  // the pointer is used.
  for (const auto& [owner, handler] : _rpmHandlers)
    if (owner) out.push_back(handler);
  return out;
}

void Car::OnGameStart() {
  engine::Object& root = object();
  _rpmHandlers.clear();
  for (engine::Component* c : root.GetComponentsInChildren<engine::Component>())
    if (auto* h = dynamic_cast<IRPMHandler*>(c)) _rpmHandlers.emplace_back(c, h);
  _launched = true;

  std::vector<engine::Renderer*> renderers = root.GetComponentsInChildren<engine::Renderer>();
  PlayerPart* driver = root.GetComponentInChildren<PlayerPart>();
  float drop = kFallbackDrop;
  _follow.Reset();
  if (renderers.empty() || !driver) {
    engine::Log::Error("Car '" + root.name() + "': no " + (renderers.empty() ? "renderer" : "driver") +
                       " under the vehicle; no follow anchor, dropped by " + engine::Format("{0}", kFallbackDrop));
  } else {
    // Starts from a real renderer, because a default box could draw the origin into the bounds.
    engine::Bounds bounds = renderers.front()->worldBounds();
    for (const engine::Renderer* r : renderers) bounds.Encapsulate(r->worldBounds());
    engine::Object* anchor = engine::Object::Create(kFollowName);
    engine::Object* holder = driver->Follow ? driver->Follow.get() : &driver->object();
    if (!driver->Follow)
      engine::Log::Warning("Car: driver '" + driver->object().name() + "' has no Follow; the anchor follows the driver");
    anchor->SetParent(holder, true);
    anchor->transform().SetPosition(bounds.center);
    _follow = anchor;
    // The default ray layers: everything but "Ignore Raycast".
    const int ignore = engine::Layers::NameToLayer("Ignore Raycast");
    // A negative index means no such layer; shifting by it would be undefined, so the full mask is
    // used.
    const uint32_t mask = ignore >= 0 ? engine::Layers::kAll & ~(1u << ignore) : engine::Layers::kAll;
    // The ray starts at the lowest corner, so its length is the gap beneath it: a corner at y 5
    // over track at y 2 gives a drop of 3. A miss keeps the fallback.
    if (auto hit = engine::Physics::Raycast(bounds.min(), engine::Vec3(0, -1, 0), engine::Physics::kInfinity, mask))
      drop = hit->distance;
  }
  _lastDrop = drop;
  transform().SetPosition(transform().position() - engine::Vec3(0, drop, 0));
}

void Car::OnFrame() {
  if (!_launched) return;
  const bool held = engine::Input::GetPointer();
  const float target = held ? 1.0f : 0.0f;
  // At rate 1 with 0.1 s frames, a held pointer gives 0.1, then 0.19. The clamp stops a long frame
  // from overshooting the target.
  _control += (target - _control) * std::clamp(engine::Time::deltaTime() * controlSmooth, 0.0f, 1.0f);
  for (const auto& [owner, handler] : _rpmHandlers)
    if (owner) handler->Fire(_control, held);
}

void Car::Register() { engine::Kind<Car>("Car").Field("controlSmooth", &Car::controlSmooth); }
