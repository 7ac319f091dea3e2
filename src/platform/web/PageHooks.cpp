#include "platform/web/PageHooks.h"

#include <emscripten.h>

// Module.pictilePage is set by the page before the game loads; a page without it (a test
// harness) gets no back gestures and no stop.
EM_JS(int, pictile_page_take_back, (),
      { return Module.pictilePage ? Module.pictilePage.takeBack() : 0; });
EM_JS(int, pictile_page_take_stop, (),
      { return Module.pictilePage ? Module.pictilePage.takeStop() : 0; });
EM_JS(void, pictile_page_frame_presented, (), {
  if (Module.pictilePage) Module.pictilePage.framePresented();
});
EM_JS(void, pictile_page_game_ended, (), {
  if (Module.pictilePage) Module.pictilePage.gameEnded();
});

namespace platform::web {

bool TakeBack() {
  return pictile_page_take_back() != 0;
}

bool TakeStop() {
  return pictile_page_take_stop() != 0;
}

void FramePresented() {
  static bool first = true;
  if (!first) return;
  first = false;
  pictile_page_frame_presented();
}

void GameEnded() {
  pictile_page_game_ended();
}

}  // namespace platform::web
