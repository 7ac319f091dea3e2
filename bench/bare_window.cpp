// The yardstick for the game's start-up and memory: a bare SDL2 program that opens a window of
// the game's default size, draws one text with the game's font, shows it and ends.
//   bare_window FONT.ttf
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: bare_window FONT.ttf\n", stderr);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        540, 960, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont(argv[1], 64);
  if (!renderer || !font) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Pictile", SDL_Color{64, 44, 84, 255});
  SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_SetRenderDrawColor(renderer, 255, 236, 214, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect where{40, 40, surface->w, surface->h};
  SDL_RenderCopy(renderer, text, nullptr, &where);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(text);
  SDL_FreeSurface(surface);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
