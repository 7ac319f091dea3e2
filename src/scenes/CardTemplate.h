#pragma once
#include "engine/Engine.h"

// An answer card: a white rounded card whose text shows the word hidden, revealed or solved.
engine::Template MakeCardTemplate();
