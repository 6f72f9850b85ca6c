#pragma once
// The consent pop-up's controller: its two buttons are bound to these operations in the
// pop-up's template. Accepting only stores the flag; the SDK's start-up closes the pop-up.
#include "engine/core/Component.h"

class PrivacyPolicyController : public engine::Component {
 public:
  /// Stores "KestrovaGDPR" = 1.
  void AcceptPrivatePolicy();
  /// Opens the privacy-policy link in the system's browser.
  void OpenPrivatePolicyLink();

  static void Register();
};
