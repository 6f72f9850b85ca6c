#pragma once
/// Registers the level kinds (and the kinds they build on); safe to call more than once.
void RegisterLevelsKinds();
