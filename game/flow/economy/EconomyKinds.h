#pragma once
// Registers the economy's kinds (the reward-icons record and the ticket views and step) and
// the engine kinds their templates hold, so scene and template files can hold them.
void RegisterEconomyKinds();
