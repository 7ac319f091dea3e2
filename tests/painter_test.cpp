#include "platform/sdl/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/Files.h"
#include "platform/sdl/LruCache.h"

// The painter on SDL's software renderer into a surface, as screenshots are made.

namespace {

struct Canvas {
  explicit Canvas(float at, platform::Painter::Reader reader = {})
      : w(static_cast<int>(std::lround(engine::kCanvasWidth * at))),
        h(static_cast<int>(std::lround(engine::kCanvasHeight * at))),
        scale(at) {
    if (!TTF_WasInit()) TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!reader) reader = [this](const std::string& file) { return assets.Read(file); };
    painter = std::make_unique<platform::Painter>(renderer, reader);
  }
  ~Canvas() {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Paint(const engine::DrawList& list) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    painter->Paint(list, scale, 0, 0);
    SDL_RenderPresent(renderer);
  }
  SDL_Color At(int x, int y) const {
    const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }
  int w, h;
  float scale;
  platform::AssetFolders assets{{PICTILE_ASSETS}};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::Painter> painter;
};

TEST(Painter, AScreenOfThumbnailsAndThePlayScreenIsPaintedAgainWithoutReadingAPicture) {
  const auto picture = platform::AssetFolders({PICTILE_ASSETS}).Read("Level_16/image/3.png");
  ASSERT_TRUE(picture);
  std::map<std::string, int> reads;
  Canvas canvas(0.25f, [&](const std::string& file) -> std::optional<std::string> {
    ++reads[file];
    if (file.starts_with("fonts/")) return std::nullopt;
    return *picture;
  });
  engine::DrawList screen;
  for (int i = 0; i < 60 + 30; ++i) {  // sixty thumbnails, then the play screen's pictures
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Sprite;
    c.rect = {static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100, 90, 70};
    c.file = "picture" + std::to_string(i) + ".png";
    screen.push_back(c);
  }
  canvas.Paint(screen);
  canvas.Paint(screen);
  for (const engine::DrawCommand& c : screen) EXPECT_EQ(reads[c.file], 1) << c.file;
}

TEST(LruCache, DropsTheLeastRecentlyUsedEntry) {
  std::vector<int> released;
  platform::LruCache<std::string, int> cache(2, [&](int& v) { released.push_back(v); });
  cache.Insert("a", 1);
  cache.Insert("b", 2);
  ASSERT_NE(cache.Find("a"), nullptr);  // now "b" is the oldest
  cache.Insert("c", 3);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*cache.Find("c"), 3);
  EXPECT_EQ(released, std::vector<int>{2});
  cache.Clear();
  EXPECT_EQ(released, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
