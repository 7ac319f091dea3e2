#pragma once
#include "engine/Object.h"

namespace engine {
class Text;
}
class MainLogic;

// What the play screen adds to answer the player: the wrong-word cue on the assembled-word field.
void AddWrongWordCue(engine::Object& fieldBox, engine::Text& field, MainLogic& logic);
