#pragma once
/// Registers the visual-effect kinds (outlines, screen effect, sky and fog values); safe to call
/// more than once.
void RegisterEffectsKinds();
