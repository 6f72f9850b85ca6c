#pragma once
/// Registers the game-flow kinds (and every kind they build on); safe to call more than once.
void RegisterFlowKinds();
