/*
 * Moves and sizes an SDL window straight through Xlib when no window manager is there to do it.
 * PlaceOnBareX11 gets the display and window from SDL, asks WindowManagerRuns, and returns false
 * at the first condition that fails. Built without PICTILE_HAVE_X11 it is a stub that returns
 * false.
 */
#include "platform/sdl/BareX11.h"

#ifdef PICTILE_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

#ifdef PICTILE_HAVE_X11
namespace {

// A running window manager names its check window on the root (the EWMH convention).
bool WindowManagerRuns(Display* display) {
  // True looks up an existing atom without making one: None means the name was not interned on
  // this server.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
}

}  // namespace

bool PlaceOnBareX11(SDL_Window* window, const SDL_Rect& bounds) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  if (WindowManagerRuns(display)) return false;
  XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y,
                    static_cast<unsigned>(bounds.w), static_cast<unsigned>(bounds.h));
  // Xlib buffers requests; this sends them now.
  XFlush(display);
  return true;
}

#else

bool PlaceOnBareX11(SDL_Window*, const SDL_Rect&) {
  return false;
}

#endif

}  // namespace platform
