/*
 * Copies SDL's base path into a string and frees SDL's own buffer.
 */
#include "platform/sdl/ExecutableFolder.h"

#include <SDL.h>

namespace platform {
std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return "./";
  std::string out(base);
  SDL_free(base);
  return out;
}
}  // namespace platform
