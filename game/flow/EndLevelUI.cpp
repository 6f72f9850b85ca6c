#include "game/flow/EndLevelUI.h"

#include "engine/data/Registry.h"

void EndLevelUI::Register() { engine::Kind<EndLevelUI>("EndLevelUI"); }
