/*
 * Measures pictures, renders a frame into a PNG file and finds the executable's folder, all
 * through SDL. ReadPictureSize takes the size from a PNG header and decodes the whole image only
 * when the file does not start like a PNG. PaintToPng draws through a Painter on a software
 * renderer whose target is a memory surface, then saves that surface.
 */
#include "platform/sdl/Files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/Math.h"
#include "platform/sdl/Painter.h"

namespace platform {

std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  unsigned char head[24] = {};
  const size_t read = SDL_RWread(rw, head, 1, sizeof head);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (read == sizeof head && SDL_memcmp(head, kPng, 8) == 0) {  // IHDR holds the size
    SDL_RWclose(rw);
    auto be32 = [&](int at) {
      return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                              head[at + 3]);
    };
    return std::make_pair(be32(16), be32(20));
  }
  // The header read has moved the stream, so the decoder must start over from the first byte.
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  // The 1 has SDL_image close the stream, whether or not the image loads.
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  if (!surface) return std::nullopt;
  std::pair<int, int> size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

bool PaintToPng(const engine::DrawList& frame, const AssetFolders& assets, const std::string& png) {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  const int w = static_cast<int>(engine::kCanvasWidth), h = static_cast<int>(engine::kCanvasHeight);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok = false;
  if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
    {
      // The painter's textures belong to the renderer, so the block ends the painter before the
      // renderer is destroyed.
      Painter painter(renderer, [&](const std::string& file) { return assets.Read(file); });
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      painter.Paint(frame, 1, 0, 0);
      SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    ok = IMG_SavePNG(surface, png.c_str()) == 0;
    if (!ok) engine::Log::Error("cannot write " + png + ": " + IMG_GetError());
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform

namespace platform {
std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return "./";
  std::string out(base);
  SDL_free(base);
  return out;
}
}  // namespace platform
