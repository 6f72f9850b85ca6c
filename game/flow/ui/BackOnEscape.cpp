/*
 * Keeps a static list of enabled windows in opening order and sends each Escape press to the last
 * of them, or to the settings opener when the list is empty. Windows enter and leave the list
 * through OnEnable and OnDisable; the poller stays out of it and only reads the key.
 */
#include "game/flow/ui/BackOnEscape.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"

namespace {
std::vector<BackOnEscape*> g_open;
std::function<void()> g_settings;
bool g_saidNoSettings = false;
}  // namespace

void BackOnEscape::SetSettingsOpener(std::function<void()> open) { g_settings = std::move(open); }

const std::vector<BackOnEscape*>& BackOnEscape::OpenWindows() { return g_open; }

void BackOnEscape::Press() {
  if (!g_open.empty()) {
    // Invoking may close more windows (or this one's object), so the window is taken first.
    BackOnEscape* top = g_open.back();
    // The window is not taken off the list here; it leaves when its bindings switch it off and
    // OnDisable runs.
    top->onBack.Invoke();
    return;
  }
  if (g_settings) {
    g_settings();
  } else if (!g_saidNoSettings) {
    g_saidNoSettings = true;
    engine::Log::Info("Escape: no window is open and the game has no settings screen to open");
  }
}

void BackOnEscape::OnCreate() {
  // The opener captures this component, so it must not outlive it; OnTeardown drops it under the
  // same condition.
  if (opensSettings && !openSettings.bindings.empty()) SetSettingsOpener([this] { openSettings.Invoke(); });
}

void BackOnEscape::OnTeardown() {
  // The opener calls into this scene; the next scene's poller sets its own.
  if (opensSettings && !openSettings.bindings.empty()) g_settings = nullptr;
}

void BackOnEscape::OnEnable() {
  if (!opensSettings) g_open.push_back(this);
}

// A window closed out of turn is taken from the middle, and the rest keep their order.
void BackOnEscape::OnDisable() { g_open.erase(std::remove(g_open.begin(), g_open.end(), this), g_open.end()); }

void BackOnEscape::OnFrame() {
  if (opensSettings && engine::Input::GetKeyDown(engine::Key::Escape)) Press();
}

void BackOnEscape::Register() {
  engine::Kind<BackOnEscape>("BackOnEscape")
      .Field("onBack", &BackOnEscape::onBack)
      .Field("opensSettings", &BackOnEscape::opensSettings)
      .Field("openSettings", &BackOnEscape::openSettings);
}

void BackOnEscape::ResetStatics() {
  g_open.clear();
  g_settings = nullptr;
  g_saidNoSettings = false;
}
