/*
 * Connects designer-wired operations to the Kestrova facade and to the panel's own views. On
 * start, each wired availability label receives a checker that asks Kestrova about its own kind of
 * advertisement; the other actions run only when their operation is invoked. The code keeps no
 * record of the open view: the active flags of the view objects are that state.
 */
#include "game/services/publisher/KestrovaDebugPanel.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/services/publisher/Kestrova.h"

void KestrovaDebugPanel::OnStart() {
  for (const AvailabilityLabelByType& entry : _availabilityLabelsByType)
    if (::AvailabilityLabel* label = entry.AvailabilityLabel.get()) {
      // The checker captures this copy by value, so it does not depend on the list entry after the
      // loop ends.
      const ::AdType kind = entry.AdType;
      label->Initialize([kind] { return Kestrova::IsAdAvailable(kind); });
    }
}

void KestrovaDebugPanel::ShowRewardedVideo() { Kestrova::ShowRewardVideo(kRewardedPlacement); }

void KestrovaDebugPanel::HiddeBanner() { Kestrova::HideBanner(); }

void KestrovaDebugPanel::ValidateIntegration() { Kestrova::ValidateIntegration(); }

void KestrovaDebugPanel::ResetSaves() {
  engine::Preferences::DeleteAll();
  // The flush comes before the quit, so the deletion is already written when the application is
  // asked to stop.
  engine::Preferences::Flush();
  engine::Application::Quit();
}

void KestrovaDebugPanel::OpenView(int id) {
  // With three views, ids 0 to 2 pass, while -1 and 3 are refused; an empty list refuses every id.
  if (id < 0 || static_cast<size_t>(id) >= _panels.size()) {
    // A binding to a view that is not there would leave the panel blank; keep the one shown.
    engine::Log::Warning("KestrovaDebugPanel: no view " + std::to_string(id) + " (" + std::to_string(_panels.size()) +
                         " views); the views stay as they are");
    return;
  }
  // An empty slot is skipped but keeps its position, so the ids of later views do not shift.
  for (size_t i = 0; i < _panels.size(); ++i)
    if (engine::Object* view = _panels[i].get()) view->SetActive(static_cast<int>(i) == id);
}

void KestrovaDebugPanel::ClosePanel() { engine::Object::Destroy(&object()); }

void KestrovaDebugPanel::Register() {
  engine::Kind<KestrovaDebugPanel>("KestrovaDebugPanel")
      .Field("_panels", &KestrovaDebugPanel::_panels)
      .Field("_availabilityLabelsByType", &KestrovaDebugPanel::_availabilityLabelsByType)
      .Operation("ShowRewardedVideo", &KestrovaDebugPanel::ShowRewardedVideo)
      .Operation("HiddeBanner", &KestrovaDebugPanel::HiddeBanner)
      .Operation("ValidateIntegration", &KestrovaDebugPanel::ValidateIntegration)
      .Operation("ResetSaves", &KestrovaDebugPanel::ResetSaves)
      .Operation("OpenView", &KestrovaDebugPanel::OpenView)
      .Operation("ClosePanel", &KestrovaDebugPanel::ClosePanel);
}
