#pragma once
#include <SDL.h>

namespace platform {

// An X server with no window manager leaves a window where and as large as it was created: a
// full-screen switch, which asks the window manager, changes nothing there but SDL's own idea of
// the window. On such a server this moves and sizes the X window itself to `bounds` and says so;
// anywhere else (a window manager, another video driver) it does nothing and returns false.
bool PlaceOnBareX11(SDL_Window* window, const SDL_Rect& bounds);

}  // namespace platform
