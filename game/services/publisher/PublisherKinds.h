#pragma once
// Registers every kind of the publisher SDK (the facade, the consent pop-up's controller, the
// metrics service's component, the bridge's starter, the mediation service, the placeholder
// advertisement, the "Settings" and "AdaptersData" records, and the development tools: the
// debug widget, the debug panel and its views), so scene and template files can hold them.
void RegisterPublisherKinds();
