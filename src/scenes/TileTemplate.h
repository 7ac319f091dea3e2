#pragma once
#include "engine/Engine.h"

// The letter tile: a white rounded card with its piece label, an order label for hints, a
// pop-in, the shuffle wiggle and the removal clip, which hides the tile when it ends.
engine::Template MakeTileTemplate();
