#pragma once
/// Registers the construction kinds and every kind below them; safe to call more than once.
void RegisterConstructionKinds();
