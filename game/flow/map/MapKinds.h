#pragma once
// Registers the level map's kinds.
void RegisterMapKinds();
/// The map's statics back to the state of a new process (tests, tools).
void ResetMapStatics();
