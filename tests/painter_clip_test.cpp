/*
 * Paints three clipped white boxes and one free red box into a single frame, then samples points
 * inside and outside each clip. The frame travels through a PNG on disk and back into a 32-bit
 * surface, so the test sees what a saved picture holds.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/paint/Pictures.h"

namespace {

// A frame painted by the software painter, read back pixel by pixel.
class Painted {
 public:
  explicit Painted(const engine::DrawList& frame) {
    // The process id keeps test processes running at once from overwriting each other's file.
    const std::string png = (std::filesystem::temp_directory_path() /
                             ("pictile-clip-" + std::to_string(getpid()) + ".png"))
                                .string();
    EXPECT_TRUE(platform::PaintToPng(frame, platform::AssetFolders({}), png));
    if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
      m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
    std::filesystem::remove(png);
  }
  ~Painted() { SDL_FreeSurface(m_surface); }
  // The pixel as 0xRRGGBB.
  Uint32 At(int x, int y) const {
    // No check expects 0xDEAD, so a picture that failed to load fails each of them.
    if (!m_surface) return 0xDEAD;
    // The pitch counts bytes, so dividing by 4 gives pixels per row; the mask drops alpha.
    return static_cast<const Uint32*>(m_surface->pixels)[y * m_surface->pitch / 4 + x] & 0xFFFFFF;
  }

 private:
  SDL_Surface* m_surface = nullptr;
};

TEST(PainterClip, ACommandPaintsOnlyInsideItsClipAndTheNextIsFreeOfIt) {
  engine::DrawList frame;
  engine::DrawCommand box;  // plain, rounded and gradient boxes take different paths
  box.rect = {0, 0, 1080, 1920};
  box.color = {1, 1, 1, 1};
  box.clip = engine::Rect{100, 100, 200, 200};
  frame.push_back(box);
  box.radius = 40;
  box.rect = {350, 50, 300, 400};
  box.clip = engine::Rect{400, 100, 200, 200};
  frame.push_back(box);
  box.rect = {0, 0, 1080, 1920};
  box.radius = 0;
  box.gradient = true;
  box.colorBottom = {1, 1, 1, 1};
  box.clip = engine::Rect{700, 100, 200, 200};
  frame.push_back(box);
  engine::DrawCommand free;
  free.rect = {100, 1000, 100, 100};
  free.color = {1, 0, 0, 1};
  frame.push_back(free);

  const Painted painted(frame);
  for (int left : {100, 400, 700}) {
    EXPECT_EQ(painted.At(left + 100, 200), 0xFFFFFFu) << "inside the clip at " << left;
    // For the rounded box this samples x = 380, inside its rectangle (from 350) but left of its
    // clip (from 400).
    EXPECT_EQ(painted.At(left - 20, 200), 0u) << "left of the clip at " << left;
    EXPECT_EQ(painted.At(left + 100, 320), 0u) << "below the clip at " << left;
  }
  EXPECT_EQ(painted.At(150, 1050), 0xFF0000u);
}

}  // namespace
