#pragma once
// Starts the publisher analytics bridge once the SDK is up: it must exist in the start-up
// scene when `Kestrova::OnInitialized` is raised, and starts the bridge once per raise.
#include <string>

#include "engine/core/Component.h"

class QorWrenHelper : public engine::Component {
 public:
  // Designer fields
  /// Handed to the publisher analytics service (never logged).
  std::string androidApiKey;
  /// Not read here (the desktop reads the Android fields).
  std::string iOSApiKey;
  /// The server region handed to the service.
  std::string androidServer = "EU1";
  std::string iOSServer = "EU1";

  /// `WrenAnalytics::Instance().Init(androidApiKey, the attribution service's device
  /// identifier)`, then `SetServer(androidServer)`.
  void InitWren();

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();
};
