#pragma once
// Registers the game's side of the services (the reward entry point, the reward buttons'
// availability check, the persistent advertisement facade) and every kind of the publisher SDK.
void RegisterServicesKinds();
