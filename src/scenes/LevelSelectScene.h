#pragma once
#include "engine/Object.h"

// Scene 2: the level select.
void BuildLevelSelectScene(engine::Object& root);
