#pragma once
// The one registration of every kind the game has: the engine's own (physics, render, audio,
// UI) and every game module's. The game, the level tool and every viewer call it, so no tool
// knows fewer kinds than the game and none drops a kind the game would read. Safe to call again
// (tests, tool starts). A game module's registration function is added here when it lands.
void RegisterGameKinds();
