// The floor for the game's start-to-exit time: a bare SDL2 program that opens a window of the
// game's size with the same renderer, opens one font, shows one frame of text and quits.
// With PICTILE_TIME_MARKS set it prints the game's marks of its first frame and its quit.
//   pictile_bare_window FONT.ttf
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void Mark(const char* name) {
  if (!std::getenv("PICTILE_TIME_MARKS")) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "pictile: mark %s %lld.%06ld\n", name, static_cast<long long>(now.tv_sec),
               now.tv_nsec / 1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: pictile_bare_window FONT.ttf\n", stderr);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "pictile_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_DisplayMode mode{};
  int height = 960;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) height = std::clamp(mode.h * 85 / 100, 480, 1280);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        height * 9 / 16, height, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  TTF_Font* font = TTF_OpenFont(argv[1], 36);
  if (!renderer || !font) {
    std::fprintf(stderr, "pictile_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Pictile", {64, 44, 84, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_SetRenderDrawColor(renderer, 255, 236, 214, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect where{20, 20, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  Mark("first-frame");
  Mark("quit");
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
