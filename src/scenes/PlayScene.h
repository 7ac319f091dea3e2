#pragma once
#include "engine/Object.h"

// Scene 3: the play screen.
void BuildPlayScene(engine::Object& root);
