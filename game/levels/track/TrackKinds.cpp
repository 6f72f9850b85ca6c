/*
 * Gathers the module's registrations in one call; a new component kind of this module needs its
 * own line here.
 */
#include "game/levels/track/TrackKinds.h"

#include "engine/data/Registry.h"
#include "game/levels/track/Bridge.h"
#include "game/levels/track/TemplatePlacer.h"
#include "game/levels/track/TemplateRandomPlacer.h"
#include "game/levels/track/BendoraTiling.h"
#include "game/levels/track/CustomSegments.h"
#include "game/levels/track/FillingMode.h"
#include "game/levels/track/MeshBender.h"
#include "game/levels/track/MeshChunkBender.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/SplineProgress.h"

void RegisterTrackKinds() {
  // Each pair ties a text name to an enumerator, so an enumerator can be renamed in code while its
  // text stays the same. A mode added to `FillingMode` needs a pair here too.
  engine::RegisterEnum<FillingMode>({{"Once", FillingMode::Once},
                                     {"Repeat", FillingMode::Repeat},
                                     {"StretchToInterval", FillingMode::StretchToInterval},
                                     {"RepeatChunks", FillingMode::RepeatChunks}});
  Spline::Register();
  SplineProgress::Register();
  MeshBender::Register();
  MeshChunkBender::Register();
  CustomSegments::Register();
  BendoraTiling::Register();
  TemplatePlacer::Register();
  TemplateRandomPlacer::Register();
  Bridge::Register();
}
