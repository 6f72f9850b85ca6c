/*
 * Forwards the key to whichever metrics service is installed at the time of the call, holding no
 * state itself.
 */
#include "game/services/publisher/MetricsServiceComponent.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/OutsideServices.h"

void MetricsServiceComponent::Initialize(const std::string& apiKey) { OutsideServices::Metrics().Activate(apiKey); }

void MetricsServiceComponent::Register() { engine::Kind<MetricsServiceComponent>("MetricsServiceComponent"); }
