#pragma once
// How the desktop's stand-in for the mediation service behaves: whether it starts, how long
// it takes, whether loads fill, how many fail first, whether showing fails, and how long the
// placeholder advertisement counts down.
#include <string>

#include "engine/data/FieldList.h"

struct MediationStandInSettings {
  /// The service reports a successful start.
  bool InitSucceeds = true;
  /// Seconds (real time) from the start request to its report.
  float InitSeconds = 0.2f;
  /// Seconds (real time) from a load request to its report.
  float LoadSeconds = 0.5f;
  /// Loads find an advertisement; false: every load reports "no fill".
  bool Fills = true;
  /// That many loads fail with a network error first.
  int FailedLoads = 0;
  /// Showing reports a display failure.
  bool DisplayFails = false;
  /// Seconds (real time) the rewarded placeholder counts down before its reward.
  float AdSeconds = 5;
  /// The network and format named in the advertisement infos, and the revenue of one showing.
  std::string NetworkName = "StandInNetwork";
  std::string AdFormat = "REWARDED";
  double Revenue = 0.01;
  /// The interface template of the full-screen placeholder (windowed game only).
  std::string PlaceholderTemplate = "prefabs/publisher/RewardedAdPlaceholder";

  static void DescribeFields(engine::FieldList<MediationStandInSettings>& f) {
    f.Field("InitSucceeds", &MediationStandInSettings::InitSucceeds)
        .Field("InitSeconds", &MediationStandInSettings::InitSeconds)
        .Field("LoadSeconds", &MediationStandInSettings::LoadSeconds)
        .Field("Fills", &MediationStandInSettings::Fills)
        .Field("FailedLoads", &MediationStandInSettings::FailedLoads)
        .Field("DisplayFails", &MediationStandInSettings::DisplayFails)
        .Field("AdSeconds", &MediationStandInSettings::AdSeconds)
        .Field("NetworkName", &MediationStandInSettings::NetworkName)
        .Field("AdFormat", &MediationStandInSettings::AdFormat)
        .Field("Revenue", &MediationStandInSettings::Revenue)
        .Field("PlaceholderTemplate", &MediationStandInSettings::PlaceholderTemplate);
  }
};
