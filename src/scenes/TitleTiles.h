#pragma once
#include <string>

#include "engine/Object.h"

// A letter tile as the tray shows a selected one: a fill of the tables' colours (`colour` counts
// into them), its border, and a white label with an edge of the border's colour.
engine::Object& LetterTile(engine::Object& parent, std::string name, float x, float y, float w,
                           float h, std::u16string letters, size_t colour, float fontSize);
// The game's name spelled in its own two-letter tiles at canvas height y ("Title"), each popping
// in after the one before.
void BuildTitleTiles(engine::Object& canvas, float y);
