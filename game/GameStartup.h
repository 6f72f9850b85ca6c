#pragma once
/// Registers the game's start-up hooks at their three moments: the frame scheduler's step
/// (subsystem registration); the version migration, the record marker's service, the game's
/// gravity and the ticket count (before the first scene loads); the energy store, the debug hook
/// and the mediation service (after the first scene's objects are set up, before their first
/// frame). Call it before every `Runtime::Start` (a stop clears the hooks).
void RegisterGameStartupHooks();

/// Back to the statics of a new process: the flow's state and events, the energy and tickets,
/// the input block, the construction's registries, the vehicle, the outline switch, the
/// publisher SDK and its stand-ins, the frame scheduler (tests, benchmarks and tools that start
/// the engine more than once in one process).
void ResetGameStatics();
