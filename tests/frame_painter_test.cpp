#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "platform/paint/Painter.h"
#include "platform/paint/Pictures.h"
#include "platform/sdl/FramePainter.h"

// Frames painted over the kept leading commands, on SDL's software renderer into a surface, as
// in a window.

namespace {

struct Output {
  Output(int width, int height) : w(width), h(height) {
    if (!TTF_WasInit()) TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    painter = std::make_unique<platform::Painter>(
        renderer, [this](const std::string& file) { return assets.Read(file); });
  }
  ~Output() {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 At(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
  int w, h;
  platform::AssetFolders assets{{PICTILE_ASSETS}};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::Painter> painter;
};

engine::DrawCommand Box(engine::Rect rect, engine::Color color, float radius, bool shadow) {
  engine::DrawCommand c;
  c.rect = rect;
  c.color = color;
  c.radius = radius;
  c.shadow = shadow;
  return c;
}

engine::DrawCommand Text(engine::Rect rect, std::u16string text) {
  engine::DrawCommand c;
  c.kind = engine::DrawCommand::Kind::Text;
  c.rect = rect;
  c.color = {1, 1, 1, 1};
  c.text = std::move(text);
  c.fontSize = 60;
  return c;
}

// A screen as the play screen draws one: the backdrop, a panel, a photo, a clipped label, then
// translucent tiles with their letters, which glide, under a card with an icon and an outlined
// text that spills out of its box, which the tiles pass beneath.
engine::DrawList Screen(float tileX, int tiles = 3) {
  engine::DrawCommand backdrop = Box({0, 0, engine::kCanvasWidth, engine::kCanvasHeight},
                                     engine::Color::Rgb255(200, 100, 50), 0, false);
  backdrop.gradient = true;
  backdrop.colorBottom = engine::Color::Rgb255(50, 100, 200);
  backdrop.backdrop = true;
  engine::DrawCommand photo;
  photo.kind = engine::DrawCommand::Kind::Sprite;
  photo.rect = {140, 300, 800, 600};
  photo.color = {1, 1, 1, 1};
  photo.file = "Level_16/image/3.png";
  engine::DrawCommand label = Text({100, 1000, 880, 120}, u"Guess the words");
  label.clip = engine::Rect{100, 1000, 500, 120};
  engine::DrawList list = {backdrop, Box({80, 250, 920, 1000}, {1, 1, 1, 0.6f}, 48, true), photo,
                           label};
  for (int i = 0; i < tiles; ++i) {
    const engine::Rect tile{tileX + static_cast<float>(i) * 300, 1400 + static_cast<float>(i) * 37,
                            240, 200};
    engine::DrawCommand edge = Box(tile, {0.3f, 0.3f, 0.3f, 1}, 40, true);
    edge.outline = 3;
    list.push_back(edge);
    list.push_back(Box(tile, {0.3f, 0.2f, 0.6f, 0.8f}, 40, false));
    list.push_back(Text(tile, i % 2 == 0 ? u"ра" : u"Ég"));
  }
  list.push_back(Box({60, 1560, 960, 150}, {1, 1, 1, 0.7f}, 24, true));
  engine::DrawCommand icon = photo;
  icon.rect = {90, 1571.3f, 170.6f, 127.7f};
  icon.file = "ui/coins.png";
  list.push_back(icon);
  engine::DrawCommand spill = Text({300, 1590, 300, 60}, u"Guess the words in the photos");
  spill.wrap = true;
  spill.outline = 4;
  spill.outlineColor = {0.1f, 0.1f, 0.1f, 1};
  list.push_back(spill);
  return list;
}

// Each frame of a sequence is painted alike with the kept commands and afresh: while tiles
// glide under the card, when one leaves and comes back, when an earlier command changes (a
// colour, a clip, the backdrop), when it is the same again, and when the window's placement
// changes.
TEST(FramePainter, PaintsEachFrameAsPaintedAfresh) {
  struct Frame {
    std::string what;
    engine::DrawList list;
    float scale, offsetX, offsetY;
  };
  const float tall = 480.0f / engine::kCanvasHeight;  // a landscape window: bars beside
  const float wideX = (640 - engine::kCanvasWidth * tall) / 2;
  std::vector<Frame> frames = {{"first", Screen(100), tall, wideX, 0},
                               {"tiles glide", Screen(130.3f), tall, wideX, 0},
                               {"tiles glide on", Screen(170.6f), tall, wideX, 0},
                               {"a tile leaves", Screen(170.6f, 2), tall, wideX, 0},
                               {"it comes back", Screen(190.1f), tall, wideX, 0}};
  engine::DrawList text = Screen(190.1f);
  text[text.size() - 1].text = u"Guess the words in the photos, all four";
  frames.push_back({"the spilling text grows", text, tall, wideX, 0});
  engine::DrawList panel = Screen(200);
  panel[1].color.a = 0.9f;
  frames.push_back({"the panel changes", panel, tall, wideX, 0});
  frames.push_back({"the same again", panel, tall, wideX, 0});
  engine::DrawList backdrop = panel;
  backdrop[0].colorBottom = engine::Color::Rgb255(60, 100, 200);
  frames.push_back({"the backdrop changes", backdrop, tall, wideX, 0});
  frames.push_back({"the window narrows", panel, 0.3f, 40, 10});
  engine::DrawList clip = panel;
  clip[3].clip = engine::Rect{100, 1000, 700, 120};
  frames.push_back({"a clip widens", clip, 0.3f, 40, 10});
  frames.push_back({"a clip widens on", clip, 0.3f, 40, 10});
  frames.push_back({"tiles glide there", Screen(240), 0.3f, 40, 10});
  frames.push_back({"and on", Screen(251.7f), 0.3f, 40, 10});
  frames.push_back({"scaled and moved", Screen(260), 0.35f, 100.5f, 0});
  frames.push_back({"and glide on", Screen(283.2f), 0.35f, 100.5f, 0});

  Output kept(640, 480), afresh(640, 480);
  platform::FramePainter keeping(kept.renderer, *kept.painter);
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    keeping.Paint(f.list, f.scale, f.offsetX, f.offsetY);
    SDL_RenderPresent(kept.renderer);
    platform::FramePainter(afresh.renderer, *afresh.painter)
        .Paint(f.list, f.scale, f.offsetX, f.offsetY);
    SDL_RenderPresent(afresh.renderer);
    int differing = 0;
    for (int y = 0; y < kept.h; ++y)
      for (int x = 0; x < kept.w; ++x) differing += kept.At(x, y) != afresh.At(x, y);
    EXPECT_EQ(differing, 0) << "pixels differ";
  }
}

}  // namespace
