/*
 * Switches off the object carrying this component from both OnEnable and OnStart, with no
 * condition.
 */
#include "game/services/publisher/DevelopmentBuild.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"

void DevelopmentBuild::OnEnable() { object().SetActive(false); }

void DevelopmentBuild::OnStart() { object().SetActive(false); }

void DevelopmentBuild::Register() { engine::Kind<DevelopmentBuild>("DevelopmentBuild"); }
