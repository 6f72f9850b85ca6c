#pragma once
// The metrics service's place on the SDK's object (or a child of it): the start-up finds it
// there and starts the service through it.
#include <string>

#include "engine/core/Component.h"

class MetricsServiceComponent : public engine::Component {
 public:
  /// Activates the metrics service with `apiKey` (never logged).
  void Initialize(const std::string& apiKey);

  static void Register();
};
