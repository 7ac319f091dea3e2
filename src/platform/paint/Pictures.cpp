/*
 * Reads the dimensions of PNG files and renders a frame into a PNG without a window.
 * ReadPictureSize loads a file's bytes, takes the size from PngSize, which looks only at the first
 * 24 bytes, then has PngWhole walk the chunks, so only a file that passes both gets a size.
 * PaintToPng draws through a Painter into a memory surface, encodes it into a string with
 * StringWriter and hands the finished bytes to ReplaceFile.
 */
#include "platform/paint/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <zlib.h>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "platform/paint/Painter.h"

namespace platform {
namespace {

// A write-only SDL stream that appends to a string, so a picture is encoded whole in memory.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  // The stream holds just a pointer, so the string must outlive it.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  // A tell is a seek by 0 from the current position; writes only append, so the answer is the
  // string's length. Other offsets, and any seek from the start, fail with -1.
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    const auto size =
        static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    return offset == 0 && whence != RW_SEEK_SET ? size : -1;  // it only tells where it is
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::optional<std::pair<int, int>> PngSize(std::string_view head) {
  // The signature, then the first chunk: 13 bytes of IHDR that start with the width and height.
  static constexpr std::string_view kStart{"\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16};
  // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of type, then 4
  // each for width and height.
  if (head.size() < 24 || head.substr(0, 16) != kStart) return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
    return v;
  };
  const uint32_t w = be32(16), h = be32(20);
  // Checked while still unsigned, so the casts to int below cannot overflow.
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) return std::nullopt;
  return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

std::optional<std::pair<int, int>> ReadPictureSize(const std::string& path) {
  constexpr size_t kMaxPictureBytes = size_t{64} << 20;  // far past any 4096-pixel PNG we ship
  const engine::FileSystem::Read read = engine::FileSystem::ReadRegularFile(path, kMaxPictureBytes);
  if (read.status != engine::FileSystem::Read::Status::Read) return std::nullopt;
  const auto size = PngSize(read.bytes);
  if (!size) return std::nullopt;
  if (!PngWhole(read.bytes)) {
    engine::Log::Error(path + ": a PNG cut short or damaged");
    return std::nullopt;
  }
  return size;
}

bool PngWhole(std::string_view file) {
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(file[at + i]);
    return v;
  };
  // The signature itself is not looked at here, and the unsigned subtraction below needs at least
  // these 8 bytes; ReadPictureSize has had PngSize check 24.
  size_t at = 8;  // past the signature
  bool pixels = false;
  // 12 bytes are the least a chunk takes: length, type and checksum around no data.
  while (file.size() - at >= 12) {
    const uint32_t length = be32(at);
    if (length > file.size() - at - 12) return false;
    // The checksum covers the type and the data but not the length. For a 13-byte IHDR at 8, it is
    // read at 29 and the next chunk starts at 33.
    const std::string_view typeAndData = file.substr(at + 4, 4 + size_t{length});
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typeAndData.data()),
              static_cast<uInt>(typeAndData.size()));
    if (crc != be32(at + 8 + length)) return false;
    const std::string_view type = typeAndData.substr(0, 4);
    pixels = pixels || type == "IDAT";
    // An end with no IDAT before it is not a whole picture. Bytes after IEND are not looked at.
    if (type == "IEND") return pixels;
    at += 12 + size_t{length};
  }
  return false;
}

bool PaintToPng(const engine::DrawList& frame, const AssetFolders& assets, const std::string& png) {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  const int w = static_cast<int>(engine::kCanvasWidth), h = static_cast<int>(engine::kCanvasHeight);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  bool ok = false;
  if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
    {
      // The inner block ends the painter first: its textures belong to the renderer, which is
      // destroyed right after.
      Painter painter(renderer, [&](const std::string& file) { return assets.Read(file); });
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      painter.Paint(frame, 1, 0, 0);
      SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    std::string encoded;
    SDL_RWops* out = StringWriter(encoded);
    if (out && IMG_SavePNG_RW(surface, out, 1) == 0) {
      const std::string error = engine::FileSystem::ReplaceFile(png, encoded).error;
      ok = error.empty();
      if (!ok) engine::Log::Error("cannot write " + png + ": " + error);
    } else {
      engine::Log::Error("cannot encode " + png + ": " + IMG_GetError());
    }
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
