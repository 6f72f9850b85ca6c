#pragma once
/// Registers every component and record kind of the foundation module with the data registry.
/// Safe to call more than once.
void RegisterFoundationKinds();
