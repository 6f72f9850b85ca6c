#pragma once
// A row of the mediation settings panel: one mediation adapter's name and version.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class MediationAdapterDataPanel : public engine::Component {
 public:
  // Designer fields
  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _version;

  void Set(const std::string& name, const std::string& version);

  static void Register();
};
