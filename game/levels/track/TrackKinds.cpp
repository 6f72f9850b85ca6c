#include "game/levels/track/TrackKinds.h"

#include "game/levels/track/Spline.h"

void RegisterTrackKinds() { Spline::Register(); }
