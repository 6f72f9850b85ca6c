#pragma once
/// Registers the level objects' kinds (and the level and track kinds below them); safe to call
/// more than once.
void RegisterLevelObjectsKinds();

/// Start-up hooks of the level objects, to register before the runtime starts: before the first
/// scene the record marker starts listening and the game's gravity is put in force.
void RegisterLevelObjectsStartupHooks();
