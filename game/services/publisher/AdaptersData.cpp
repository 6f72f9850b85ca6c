/*
 * Registers the adapter record with `Adapters` as its one field.
 */
#include "game/services/publisher/AdaptersData.h"

#include "engine/data/Registry.h"

void AdaptersData::Register() { engine::Kind<AdaptersData>("AdaptersData").Field("Adapters", &AdaptersData::Adapters); }
