#pragma once
#include "engine/Object.h"

// Scene 1: the start screen.
void BuildStartScene(engine::Object& root);
