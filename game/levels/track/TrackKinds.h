#pragma once
// Registers every component kind of the track module (its designer fields and enums) with the
// data registry. Safe to call again (tests, tool starts).
void RegisterTrackKinds();
