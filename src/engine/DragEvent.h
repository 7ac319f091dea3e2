#pragma once
#include "engine/Math.h"

namespace engine {

// A press taken over as a drag, in canvas pixels: its beginning, each move, and its release.
struct DragEvent {
  enum class Phase { Begin, Move, End };
  Phase phase = Phase::Begin;
  int pointer = 0;
  Vec2 position;
  Vec2 delta;  // since the drag's last event; for Begin, since the press went down
};

}  // namespace engine
