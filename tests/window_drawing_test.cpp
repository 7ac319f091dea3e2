#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "platform/paint/Painter.h"
#include "platform/paint/Pictures.h"
#include "platform/sdl/CanvasPlacement.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/TestWorld.h"
#include "support/VirtualDisplay.h"

// Boxes painted in a real window under an X server of the test's own, on the default renderer
// and on SDL's software renderer, read back pixel by pixel.

namespace {

// A window's pixels after painting one draw list, and where the canvas sat in it.
struct Shot {
  int w = 0, h = 0;
  std::vector<Uint32> pixels;  // ARGB
  platform::CanvasPlacement place;
  float Value(int x, int y) const {  // mean of the three channels, 0..255
    const Uint32 p =
        pixels[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
    return static_cast<float>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3;
  }
};

Shot PaintInWindow(const char* renderDriver, int w, int h, const engine::DrawList& list) {
  Shot shot;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver);
  SDL_Window* window = SDL_CreateWindow("drawing test", 0, 0, w, h, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer) {
    SDL_GetRendererOutputSize(renderer, &shot.w, &shot.h);
    shot.place = platform::CanvasPlacement::Fit(shot.w, shot.h);
    {
      platform::AssetFolders assets({PICTILE_ASSETS});
      platform::Painter painter(renderer,
                                [&](const std::string& file) { return assets.Read(file); });
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      painter.Paint(list, shot.place.scale, shot.place.offsetX, shot.place.offsetY);
      shot.pixels.resize(static_cast<size_t>(shot.w) * static_cast<size_t>(shot.h));
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.pixels.data(),
                           shot.w * 4);
      SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
  } else {
    ADD_FAILURE() << "no window or renderer: " << SDL_GetError();
  }
  if (window) SDL_DestroyWindow(window);
  return shot;
}

// The tray's tiles as the play screen lays them out.
std::vector<engine::DrawCommand> TrayTiles() {
  GameGlobals globals;
  TestWorld world;
  OpenPlayScene(world, 0);
  world.Frames(90);  // past the pop-in and the opening shuffle
  std::vector<engine::DrawCommand> tiles;
  for (const engine::DrawCommand& c : world.engine.BuildDrawList())
    if (c.kind == engine::DrawCommand::Kind::Box && c.outline > 0 && c.rect.h < 200)
      tiles.push_back(c);  // outlined boxes: the tiles, and the photo's frame
  return tiles;
}

engine::DrawCommand Box(engine::Rect rect, engine::Color color, float radius = 0) {
  engine::DrawCommand c;
  c.rect = rect;
  c.color = color;
  c.radius = radius;
  return c;
}

const engine::Rect kCanvas{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};

// Where, in canvas pixels from the box's left or right side, a row of a corner is half covered
// by a light box on a darker ground: scanning inward from three window pixels outside it.
float CornerEdge(const Shot& shot, const engine::Rect& box, float rowCanvasY, bool right) {
  const auto& p = shot.place;
  const int row = static_cast<int>(std::floor(p.offsetY + rowCanvasY * p.scale));
  const float side = right ? box.x + box.w : box.x;
  const int step = right ? -1 : 1;
  const int start = static_cast<int>(std::floor(p.offsetX + side * p.scale)) - 3 * step;
  const float outside = shot.Value(start, row), inside = 255;
  const float half = (outside + inside) / 2;
  for (int i = 1; i < 40; ++i) {
    const int x = start + i * step;
    const float now = shot.Value(x, row), before = shot.Value(x - step, row);
    if (now < half) continue;
    const float crossing =
        static_cast<float>(x - step) + 0.5f +
        static_cast<float>(step) * (half - before) / std::max(now - before, 1.0f);
    return std::abs((crossing - p.offsetX) / p.scale - side);
  }
  return -1;
}

TEST(WindowDrawing, TileCornersKeepTheirShapeWithoutSeamsAtEveryScale) {
  VirtualDisplay display;
  if (!display.failure.empty()) GTEST_SKIP() << display.failure;
  setenv("DISPLAY", display.name.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // Video and the GL library stay loaded to the process's end: the X and GL libraries lose track
  // of some of their memory when SDL unloads them, which the leak check would report.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_GL_LoadLibrary(nullptr);
  const std::vector<engine::DrawCommand> tiles = TrayTiles();
  ASSERT_EQ(tiles.size(), 20u);

  const engine::Color ground = engine::Color::Rgb255(70, 50, 90);
  engine::DrawList cards{Box(kCanvas, ground)};
  for (const engine::DrawCommand& tile : tiles) {
    engine::DrawCommand card = Box(tile.rect, {1, 1, 1, 1}, tile.radius);
    card.shadow = true;
    cards.push_back(card);
  }
  const engine::Color light = engine::Color::Rgb255(235, 225, 215);
  engine::DrawList outlined{Box(kCanvas, light)};
  for (const engine::DrawCommand& tile : tiles) {
    outlined.push_back(tile);
    outlined.back().shadow = false;
    outlined.push_back(Box(tile.rect, {1, 1, 1, 1}, tile.radius));
  }

  struct Size {
    int w, h;
  };
  // Three window sizes, and one whose scale and letterbox offset fall between pixels.
  for (const char* driver : {"", "software"}) {
    for (const Size size : {Size{270, 480}, Size{516, 918}, Size{1440, 2560}, Size{601, 1000}}) {
      SCOPED_TRACE(std::string("renderer \"") + driver + "\", window " + std::to_string(size.w) +
                   " x " + std::to_string(size.h));
      const Shot shot = PaintInWindow(driver, size.w, size.h, cards);
      if (shot.pixels.empty()) return;
      const auto& p = shot.place;
      const float pixel = 1 / p.scale;  // one window pixel in canvas units
      for (const engine::DrawCommand& tile : tiles) {
        const engine::Rect& r = tile.rect;
        const float radius = tile.radius;
        // Inside the tile, away from its rounded corners, every pixel is the card's white.
        int seams = 0;
        const int x0 = static_cast<int>(std::ceil(p.offsetX + r.x * p.scale)) + 1;
        const int x1 = static_cast<int>(std::floor(p.offsetX + (r.x + r.w) * p.scale)) - 2;
        const int y0 = static_cast<int>(std::ceil(p.offsetY + r.y * p.scale)) + 1;
        const int y1 = static_cast<int>(std::floor(p.offsetY + (r.y + r.h) * p.scale)) - 2;
        const int corner = static_cast<int>(std::ceil(radius * p.scale)) + 1;
        for (int y = y0; y <= y1; ++y) {
          for (int x = x0; x <= x1; ++x) {
            const bool inCorner =
                (x < x0 + corner || x > x1 - corner) && (y < y0 + corner || y > y1 - corner);
            if (!inCorner && shot.Value(x, y) < 250) ++seams;
          }
        }
        EXPECT_EQ(seams, 0) << "pixels that are not the card's white inside the tile at " << r.x
                            << ", " << r.y;

        // Each corner follows the same quarter circle in canvas units, within a window pixel.
        for (const float depth : {0.25f, 0.5f, 0.75f}) {
          const float dy = radius * depth;
          const float ideal = radius - std::sqrt(radius * radius - (radius - dy) * (radius - dy));
          for (const bool bottom : {false, true}) {
            const float rowY = bottom ? r.y + r.h - dy : r.y + dy;
            // The row's pixel centre, which is where the window samples it.
            const float centre =
                (std::floor(p.offsetY + rowY * p.scale) + 0.5f - p.offsetY) / p.scale;
            const float actualDy = bottom ? r.y + r.h - centre : centre - r.y;
            const float expected =
                radius - std::sqrt(std::max(
                             radius * radius - (radius - actualDy) * (radius - actualDy), 0.0f));
            for (const bool right : {false, true}) {
              const float edge = CornerEdge(shot, r, centre, right);
              EXPECT_NEAR(edge, expected, 0.8f * pixel)
                  << "corner of the tile at " << r.x << ", " << r.y << (bottom ? " bottom" : " top")
                  << (right ? " right" : " left") << ", depth " << depth << " (ideal " << ideal
                  << ")";
            }
          }
        }

        // The shadow under the straight bottom edge is even: no line crosses it.
        for (const float below : {4.0f, 10.0f}) {
          const int y = static_cast<int>(std::floor(p.offsetY + (r.y + r.h + below) * p.scale));
          float low = 255, high = 0;
          for (int x = static_cast<int>(p.offsetX + (r.x + radius) * p.scale) + 2;
               x < static_cast<int>(p.offsetX + (r.x + r.w - radius) * p.scale) - 2; ++x) {
            low = std::min(low, shot.Value(x, y));
            high = std::max(high, shot.Value(x, y));
          }
          EXPECT_LE(high - low, 3) << "shadow below the tile at " << r.x << ", " << r.y;
        }
      }

      // The tiles' outline (three canvas pixels, under one window pixel at the smallest size)
      // stays a whole line along every straight edge.
      const Shot edges = PaintInWindow(driver, size.w, size.h, outlined);
      if (edges.pixels.empty()) return;
      const float ground255 = (235 + 225 + 215) / 3.0f, line255 = 78;
      for (const engine::DrawCommand& tile : tiles) {
        const engine::Rect& r = tile.rect;
        int broken = 0;
        const int yTop = static_cast<int>(std::floor(p.offsetY + r.y * p.scale));
        for (int x = static_cast<int>(p.offsetX + (r.x + tile.radius) * p.scale) + 1;
             x < static_cast<int>(p.offsetX + (r.x + r.w - tile.radius) * p.scale) - 1; ++x) {
          float darkest = 255;
          for (int y = yTop - 3; y <= yTop + 2; ++y) darkest = std::min(darkest, edges.Value(x, y));
          if (darkest > ground255 - 0.45f * (ground255 - line255)) ++broken;
        }
        EXPECT_EQ(broken, 0) << "columns where the outline of the tile at " << r.x << ", " << r.y
                             << " fades out";
      }
    }
  }
}

}  // namespace
