#pragma once
#include "engine/Object.h"

// Scene 0: the language screen.
void BuildLanguageScene(engine::Object& root);
