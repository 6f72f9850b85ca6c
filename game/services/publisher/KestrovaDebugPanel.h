#pragma once
// The debug panel: tab views switched by `OpenView`, an availability label per kind of
// advertisement, and the test actions (show a rewarded advertisement, hide the banner,
// validate the integration, reset every save).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldList.h"
#include "game/services/publisher/AdType.h"
#include "game/services/publisher/AvailabilityLabel.h"

/// One entry of the panel's availability list.
struct AvailabilityLabelByType {
  ::AdType AdType = ::AdType::RewardedVideo;
  engine::Ref<::AvailabilityLabel> AvailabilityLabel;

  static void DescribeFields(engine::FieldList<AvailabilityLabelByType>& f) {
    f.Field("AdType", &AvailabilityLabelByType::AdType)
        .Field("AvailabilityLabel", &AvailabilityLabelByType::AvailabilityLabel);
  }
};

class KestrovaDebugPanel : public engine::Component {
 public:
  static constexpr const char* kRewardedPlacement = "debug_panel";

  // Designer fields
  /// The tab views, in the order of their ids.
  std::vector<engine::Ref<engine::Object>> _panels;
  std::vector<AvailabilityLabelByType> _availabilityLabelsByType;

  /// Each availability label gets its kind's checker.
  void OnStart() override;

  /// A rewarded advertisement with the placement "debug_panel".
  void ShowRewardedVideo();
  /// Hides the banner (spelled so).
  void HiddeBanner();
  void ValidateIntegration();
  /// Deletes every stored preference (the consent flag too, so the consent pop-up shows at the
  /// next launch), writes the store to disk and quits.
  void ResetSaves();
  /// Switches on the view at position `id` of `_panels` and every other view off.
  void OpenView(int id);
  /// Destroys the panel's object.
  void ClosePanel();

  static void Register();
};
