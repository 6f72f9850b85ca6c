/*
 * Lets the consent pop-up's template call two operations by name: one stores the consent flag
 * through the SDK, the other hands the policy link to the device.
 */
#include "game/services/publisher/PrivacyPolicyController.h"

#include "engine/data/Registry.h"
#include "engine/services/device/Device.h"
#include "game/services/publisher/Kestrova.h"

void PrivacyPolicyController::AcceptPrivatePolicy() { Kestrova::SetGdprKey(1); }

void PrivacyPolicyController::OpenPrivatePolicyLink() { engine::Device::Get().OpenURL(Kestrova::GetPrivatePolicyLink()); }

void PrivacyPolicyController::Register() {
  // Templates bind by these strings, so renaming one breaks the buttons that use it.
  engine::Kind<PrivacyPolicyController>("PrivacyPolicyController")
      .Operation("AcceptPrivatePolicy", &PrivacyPolicyController::AcceptPrivatePolicy)
      .Operation("OpenPrivatePolicyLink", &PrivacyPolicyController::OpenPrivatePolicyLink);
}
