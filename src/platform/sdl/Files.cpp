#include "platform/sdl/Files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "engine/Math.h"
#include "platform/sdl/Painter.h"

namespace platform {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string bytes;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) bytes.resize(static_cast<size_t>(size));
  const size_t read = size > 0 ? SDL_RWread(rw, bytes.data(), 1, bytes.size()) : 0;
  SDL_RWclose(rw);
  if (size < 0 || read != bytes.size()) return std::nullopt;
  return bytes;
}

std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  unsigned char head[24] = {};
  const size_t read = SDL_RWread(rw, head, 1, sizeof head);
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (read == sizeof head && SDL_memcmp(head, kPng, 8) == 0) {  // IHDR holds the size
    SDL_RWclose(rw);
    auto be32 = [&](int at) {
      return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    return std::make_pair(be32(16), be32(20));
  }
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  if (!surface) return std::nullopt;
  std::pair<int, int> size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

std::optional<std::string> AssetFolders::Find(const std::string& file) const {
  // Asset names come from the manifest or a script: nothing may climb out of the folders.
  if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos) return std::nullopt;
  for (const std::string& root : m_roots) {
    std::error_code error;
    const std::string path = root + "/" + file;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> AssetFolders::Read(const std::string& file) const {
  const auto path = Find(file);
  return path ? ReadWholeFile(*path) : std::nullopt;
}

std::optional<std::pair<int, int>> AssetFolders::PictureSize(const std::string& file) const {
  const auto path = Find(file);
  return path ? ReadPictureSize(*path) : std::nullopt;
}

std::vector<std::string> AssetFolders::List() const {
  namespace fs = std::filesystem;
  std::set<std::string> files;
  for (const std::string& root : m_roots) {
    if (const auto manifest = ReadWholeFile(root + "/manifest.txt")) {
      std::istringstream lines(*manifest);
      for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files.insert(line);
      }
      continue;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
      if (it->is_regular_file(error)) files.insert(fs::relative(it->path(), root, error).generic_string());
  }
  files.erase("manifest.txt");
  return {files.begin(), files.end()};
}

bool PaintToPng(const engine::DrawList& frame, const AssetFolders& assets, const std::string& png) {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  const int w = static_cast<int>(engine::kCanvasWidth), h = static_cast<int>(engine::kCanvasHeight);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok = false;
  if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
    {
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
