#pragma once
// Registers the economy's kinds (the wallet and coin burst, the energy store's record and views,
// the reward-icons record and the ticket views and step) with the kinds below them that their
// templates hold (the reward services, the engine's), so scene and template files can hold them.
void RegisterEconomyKinds();
