#pragma once
// A row of the mediation settings panel: a kind of advertisement and its Android unit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class MediationModuleSettingsDebug : public engine::Component {
 public:
  // Designer fields
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _unitId;

  void Set(const std::string& title, const std::string& unitId);

  static void Register();
};
