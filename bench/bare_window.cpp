// The floor for the game's start-to-exit time: a bare SDL2 program that opens a window of the
// game's size with the same renderer, opens one font, shows one frame of text and quits.
// With PICTILE_TIME_MARKS set it prints the game's marks of its first frame and its quit.
// With --frames N it is instead the floor for a painted frame: N frames in a window of WxH (by
// default the game's), each a full-window texture and one text presented, and it prints the
// main thread's CPU time per frame as the game's --frame-stats does.
//   pictile_bare_window FONT.ttf [--frames N [--window WxH]]
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

void Mark(const char* name) {
  if (!std::getenv("PICTILE_TIME_MARKS")) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "pictile: mark %s %lld.%06ld\n", name, static_cast<long long>(now.tv_sec),
               now.tv_nsec / 1000);
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Presents `frames` frames of a full-window picture and a text; prints the CPU time per frame.
void PaintFrames(SDL_Renderer* renderer, SDL_Texture* text, const SDL_Rect& where, int frames) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {  // a warm gradient, like the game's backdrop
    const auto g = static_cast<Uint32>(236 - 40 * y / std::max(h, 1));
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | 255u << 16 | g << 8 | 214u;
  }
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  std::vector<double> cpu;
  for (int frame = 0; frame < frames; ++frame) {
    const double start = ThreadCpuMs();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderCopy(renderer, text, nullptr, &where);
    SDL_RenderPresent(renderer);
    cpu.push_back(ThreadCpuMs() - start);
  }
  SDL_DestroyTexture(picture);
  std::sort(cpu.begin(), cpu.end());
  auto at = [&](double share) { return cpu[static_cast<size_t>(share * (cpu.size() - 1))]; };
  if (!cpu.empty())
    std::printf("frames %d; main-thread cpu ms p50 %.3f p99 %.3f max %.3f\n", frames, at(0.5),
                at(0.99), cpu.back());
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 0, width = 0, height = 0;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--window") == 0 &&
        std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2)
      width = height = 0;
  }
  if (argc < 2 || argc % 2 != 0 || (argc > 2 && frames <= 0)) {
    std::fputs("usage: pictile_bare_window FONT.ttf [--frames N [--window WxH]]\n", stderr);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "pictile_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_DisplayMode mode{};
  if (width <= 0 || height <= 0) {
    height = 960;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) height = std::clamp(mode.h * 85 / 100, 480, 1280);
    width = height * 9 / 16;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE);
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
  if (frames > 0) PaintFrames(renderer, texture, where, frames);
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
