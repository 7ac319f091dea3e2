/*
 * Builds draw commands by hand or takes them from a running play scene, paints them into memory
 * and judges the result by its pixels. PlayScreen drives the game and finds the command drawn for
 * a label; Canvas then paints that command alone on a plain ground at several scales, so a stray
 * pixel can be blamed on it. Picture reads, cache eviction and line breaking are checked by counts
 * and values instead. Wherever a painter is built, it has to be destroyed before its renderer, and
 * the renderer before its surface.
 */
#include "platform/paint/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Widgets.h"
#include "platform/paint/LruCache.h"
#include "platform/paint/Pictures.h"
#include "state/Translation.h"
#include "support/GameGlobals.h"
#include "support/OpenPlayScene.h"
#include "support/TestWorld.h"

// The painter on SDL's software renderer into a surface, as screenshots are made.

namespace {

struct Canvas {
  explicit Canvas(float at, platform::Painter::Reader reader = {})
      : w(static_cast<int>(std::lround(engine::kCanvasWidth * at))),
        h(static_cast<int>(std::lround(engine::kCanvasHeight * at))),
        scale(at) {
    // TTF_Init counts its calls and nothing here quits it, so the guard leaves one initialisation
    // shared by later tests.
    if (!TTF_WasInit()) TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into the surface without owning it, which is why both are freed
    // by hand.
    renderer = SDL_CreateSoftwareRenderer(surface);
    // An omitted reader is empty and falls back to the asset folder.
    if (!reader) reader = [this](const std::string& file) { return assets.Read(file); };
    painter = std::make_unique<platform::Painter>(renderer, reader);
  }
  ~Canvas() {
    // Left to member destruction, the painter would go only after this body had already destroyed
    // its renderer.
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Paint(const engine::DrawList& list) {
    // One canvas is painted many times, so each painting starts from black and keeps nothing of
    // the last.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    painter->Paint(list, scale, 0, 0);
    // SDL may hold drawing calls in a queue; presenting flushes them, so At reads finished pixels.
    SDL_RenderPresent(renderer);
  }
  SDL_Color At(int x, int y) const {
    // In ARGB8888 red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The stored alpha
    // is ignored and reported as 255.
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

// A box past the canvas's edges, which cover the surface's last pixels whatever the rounding.
const engine::Rect kGround{-8, -8, engine::kCanvasWidth + 16, engine::kCanvasHeight + 16};

engine::DrawCommand Box(engine::Rect rect, engine::Color color) {
  engine::DrawCommand c;
  c.rect = rect;
  c.color = color;
  return c;
}

// Relative luminance and contrast ratio as the web's accessibility rules define them.
double Luminance(SDL_Color c) {
  auto linear = [](Uint8 v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// The lighter colour goes on top, so the order of the arguments doesn't matter. White against
// black gives 1.05 / 0.05 = 21, and equal colours give 1.
double Contrast(SDL_Color a, SDL_Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The guard is the first base, so the world goes before the values are put back.
struct PlayScreen : GameGlobals, TestWorld {
  PlayScreen() {
    OpenPlayScene(*this, 1);  // the first level would open with its rules over the tray
    Frames(40);
  }
  // Returns the tray's children in order, or an empty list without a tray. The list is a snapshot,
  // so callers can tap while they walk it.
  std::vector<engine::Object*> Tiles() {
    std::vector<engine::Object*> tiles;
    engine::Object* tray = engine.FindPath("Canvas/Tray");
    for (size_t i = 0; tray && i < tray->ChildCount(); ++i) tiles.push_back(tray->Child(i));
    return tiles;
  }
  // The tap is only queued at the tile's centre; the frame that follows lets the engine handle it
  // before the caller looks at the result.
  void Tap(engine::Object* tile) {
    const engine::Rect r = tile->WorldRect();
    engine.QueueTap(r.x + r.w / 2, r.y + r.h / 2);
    Frames(1);
  }
  // The text drawn for an object with a text widget.
  static const engine::DrawCommand* TextCommand(const engine::DrawList& list,
                                                engine::Object& object) {
    // The match is by exact rectangle, so the object must not have moved since the list was built.
    // The result points into the list, which has to outlive it, and is null when no text was drawn
    // there.
    for (const engine::DrawCommand& c : list)
      if (c.kind == engine::DrawCommand::Kind::Text && c.rect == object.WorldRect()) return &c;
    return nullptr;
  }
};

// Tapping every tile makes the longest word the tray can give. The field must hold it unshortened
// while its painting shrinks to fit the box at each scale.
TEST(PlayScreenLook, ALongWordShrinksInsideTheFieldAndStaysTheAssembledText) {
  PlayScreen screen;
  std::u16string assembled;
  for (engine::Object* tile : screen.Tiles()) {
    assembled += tile->Find<engine::Text>()->text;
    screen.Tap(tile);
  }
  // A short word would fit without shrinking and prove nothing.
  ASSERT_GT(assembled.size(), 30u);
  const engine::Text* field = screen.engine.FindPath("Canvas/Field/fildWords")->Get<engine::Text>();
  EXPECT_EQ(field->text, assembled);

  const engine::DrawList list = screen.engine.BuildDrawList();
  const engine::DrawCommand* word =
      screen.TextCommand(list, *screen.engine.FindPath("Canvas/Field/fildWords"));
  ASSERT_NE(word, nullptr);
  // The text's box keeps clear of the pill's rounded ends.
  const engine::Rect pill = screen.engine.FindPath("Canvas/Field")->WorldRect();
  EXPECT_GE(word->rect.x, pill.x + pill.h / 2);
  EXPECT_LE(word->rect.x + word->rect.w, pill.x + pill.w - pill.h / 2);

  const engine::Color ground{1, 1, 1, 1};
  for (const float scale : {0.25f, 0.478f, 0.5208f, 1.0f, 1.333f}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    Canvas canvas(scale);
    // The word is alone on white, so any darker pixel is its own.
    canvas.Paint({Box(kGround, ground), *word});
    int inked = 0, outside = 0;
    for (int y = 0; y < canvas.h; ++y) {
      for (int x = 0; x < canvas.w; ++x) {
        const SDL_Color c = canvas.At(x, y);
        // Pixels within five levels of white count as ground, which passes over the faintest
        // smoothing at the glyphs' edges.
        if (c.r > 250 && c.g > 250 && c.b > 250) continue;
        ++inked;
        // Takes the pixel's centre back to canvas units: at scale 0.25, column 10 becomes 10.5 /
        // 0.25 = 42.
        const float cx = (static_cast<float>(x) + 0.5f) / scale,
                    cy = (static_cast<float>(y) + 0.5f) / scale;
        if (!word->rect.Contains(cx, cy)) ++outside;
      }
    }
    // Without this, a word that was not painted at all would pass the check below.
    EXPECT_GT(inked, 0);
    EXPECT_EQ(outside, 0) << "pixels of the word outside its box";
  }
}

TEST(PlayScreenLook, LabelsKeepClearOfTheControlsBesideThem) {
  // A line shrinks to its box, so a box clear of its neighbour keeps the longest texts clear:
  // "уровень 36" beside the hint button, "ПЕРЕТАСОВАТЬ" beside its price.
  PlayScreen screen;
  struct Case {
    std::string label, control;
  };
  // One pair for the top bar, then two lines for each of three offers, gives seven label and
  // control pairs.
  std::vector<Case> cases = {{"Canvas/TopBar/levelindexText", "Canvas/TopBar/HintButton"}};
  for (const char* offer : {"SmallHintOffer", "BigHintOffer", "ShuffleOffer"})
    for (const char* line : {"Headline", "Subline"}) {
      const std::string path = std::string("Canvas/HintPanel/Window/") + offer + "/";
      cases.push_back({path + line, path + "Price"});
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine::Object* label = screen.engine.FindPath(c.label);
    engine::Object* control = screen.engine.FindPath(c.control);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(control, nullptr);
    const engine::Rect meet = engine::Intersection(label->WorldRect(), control->WorldRect());
    // Boxes that merely touch meet in a strip of zero width or height, which is allowed.
    EXPECT_TRUE(meet.w <= 0 || meet.h <= 0);
  }
}

// Selects and deselects one tile, checking that the outline comes and goes while the text stays,
// then measures the selected label's pixels on each highlight colour.
TEST(PlayScreenLook, ASelectedLabelHasADarkEdgeThatReadsOnEveryHighlight) {
  PlayScreen screen;
  engine::Object* tile = screen.Tiles().front();
  engine::Object& labelObject = screen.Tiles().front()->Find<engine::Text>()->GetObject();
  const std::u16string label = labelObject.Get<engine::Text>()->text;
  const engine::DrawList before = screen.engine.BuildDrawList();
  // This points into the list built before the tap, so each state keeps a list of its own.
  const engine::DrawCommand* plain = screen.TextCommand(before, labelObject);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->outline, 0);
  screen.Tap(tile);
  const engine::DrawList selected = screen.engine.BuildDrawList();
  const engine::DrawCommand* lit = screen.TextCommand(selected, labelObject);
  ASSERT_NE(lit, nullptr);
  EXPECT_GT(lit->outline, 0);
  EXPECT_EQ(lit->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(tile->Find<engine::Text>()->text, label);  // the piece is read back from this widget
  screen.Tap(tile);
  const engine::DrawList after = screen.engine.BuildDrawList();
  ASSERT_NE(screen.TextCommand(after, labelObject), nullptr);
  EXPECT_EQ(screen.TextCommand(after, labelObject)->outline, 0);

  // On each fill, the white body meets a dark edge of at least 4.5 : 1 against it and the fill.
  for (const float scale : {0.25f, 0.478f, 1.0f}) {
    Canvas canvas(scale);
    for (size_t i = 0; i < Translation::fullImCol.size(); ++i) {
      SCOPED_TRACE("fill " + std::to_string(i) + ", scale " + std::to_string(scale));
      const engine::Color fill = Translation::fullImCol[i];
      engine::DrawCommand text = *lit;
      canvas.Paint({Box(kGround, fill), text});
      // The ground colour is read back from a painted corner, so the edge is compared with the
      // fill as it really appears.
      const SDL_Color fillPixel = canvas.At(0, 0), white{255, 255, 255, 255};
      int body = 0, edge = 0;
      const auto x0 = static_cast<int>(text.rect.x * scale),
                 x1 = static_cast<int>((text.rect.x + text.rect.w) * scale);
      const auto y0 = static_cast<int>(text.rect.y * scale),
                 y1 = static_cast<int>((text.rect.y + text.rect.h) * scale);
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const SDL_Color c = canvas.At(x, y);
          // With white at luminance 1, a contrast under 1.1 means a luminance above about 0.905,
          // so only nearly white pixels are body.
          if (Contrast(c, white) < 1.1) ++body;
          // An edge pixel needs 4.5 : 1 against white and 2.5 : 1 against the painted fill, which
          // keeps the fill itself and pale blends out of the count.
          if (Contrast(c, white) >= 4.5 && Contrast(c, fillPixel) >= 2.5) ++edge;
        }
      }
      EXPECT_GT(body, 0);
      // The edge has to grow with the label: 400 body pixels call for at least 101 edge pixels.
      EXPECT_GT(edge, body / 4) << "too little dark edge around the white label";
    }
  }
}

// Paints 90 differently named pictures twice and expects one read for each name, so the second
// painting must be served wholly from memory.
TEST(Painter, AScreenOfThumbnailsAndThePlayScreenIsPaintedAgainWithoutReadingAPicture) {
  const auto picture = platform::AssetFolders({PICTILE_ASSETS}).Read("Level_16/image/3.png");
  ASSERT_TRUE(picture);
  std::map<std::string, int> reads;
  // Every picture name gets the same PNG bytes; only the names differ, and they are what the reads
  // are counted by. Fonts are refused, as the frame holds no text.
  Canvas canvas(0.25f, [&](const std::string& file) -> std::optional<std::string> {
    ++reads[file];
    if (file.starts_with("fonts/")) return std::nullopt;
    return *picture;
  });
  engine::DrawList screen;
  for (int i = 0; i < 60 + 30; ++i) {  // sixty thumbnails, then the play screen's pictures
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Sprite;
    // Ten to a row: picture 37 lands at x = 700, y = 300.
    c.rect = {static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100, 90, 70};
    c.file = "picture" + std::to_string(i) + ".png";
    screen.push_back(c);
  }
  canvas.Paint(screen);
  // A least-recently-used cache even one entry too small would miss on every picture here, because
  // each pass asks for them in the same order.
  canvas.Paint(screen);
  for (const engine::DrawCommand& c : screen) EXPECT_EQ(reads[c.file], 1) << c.file;
}

// Walks a cache of capacity two through an eviction and a clear, recording each value handed to
// the release callback.
TEST(LruCache, DropsTheLeastRecentlyUsedEntry) {
  std::vector<int> released;
  platform::LruCache<std::string, int> cache(2, [&](int& v) { released.push_back(v); });
  cache.Insert("a", 1);
  cache.Insert("b", 2);
  ASSERT_NE(cache.Find("a"), nullptr);  // now "b" is the oldest
  // The cache is full, so this insertion pushes out "b"; the lookup just above counted as a use of
  // "a".
  cache.Insert("c", 3);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_EQ(*cache.Find("a"), 1);
  EXPECT_EQ(*cache.Find("c"), 3);
  EXPECT_EQ(released, std::vector<int>{2});
  cache.Clear();
  // The lookups left "a" older than "c", and clearing releases from the oldest, so 1 comes before
  // 3.
  EXPECT_EQ(released, (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace

namespace {

// In a landscape window the backdrop reaches the window's edges beside the canvas, and beyond a
// gradient's ends in a tall one it keeps their colours; the canvas is left for the frame's
// painting.
TEST(PainterBackdrop, TheBackdropIsCarriedOutToTheWindowsEdges) {
  engine::DrawCommand backdrop;
  backdrop.rect = {0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
  backdrop.color = engine::Color::Rgb255(200, 100, 50);
  backdrop.gradient = true;
  backdrop.colorBottom = engine::Color::Rgb255(50, 100, 200);
  backdrop.backdrop = true;
  // A white card not marked as a backdrop: PaintBackdrops must skip it, or the window's centre
  // would turn white.
  engine::DrawCommand card = backdrop;
  card.backdrop = card.gradient = false;
  card.color = {1, 1, 1, 1};
  // For a 1080 x 1920 canvas, 1280 x 720 gives scale 0.375 and bars at the sides, while 360 x 900
  // gives a third and bands of 130 pixels above and below.
  for (const auto& [w, h] : {std::pair{1280, 720}, {360, 900}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    if (!TTF_WasInit()) TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
      // The block ends the painter's life before the renderer is destroyed. Plain boxes need no
      // files, so its reader finds nothing.
      platform::Painter painter(renderer, [](const std::string&) { return std::nullopt; });
      const float scale = std::min(w / engine::kCanvasWidth, h / engine::kCanvasHeight);
      const float offsetX = (w - engine::kCanvasWidth * scale) / 2;
      const float offsetY = (h - engine::kCanvasHeight * scale) / 2;
      const SDL_Rect canvas{static_cast<int>(offsetX), static_cast<int>(offsetY),
                            static_cast<int>(engine::kCanvasWidth * scale + 0.5f),
                            static_cast<int>(engine::kCanvasHeight * scale + 0.5f)};
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      // Only the backdrops are painted, never the frame, so the canvas area should still show the
      // black it was cleared to.
      painter.PaintBackdrops(engine::DrawList{backdrop, card}, scale, offsetY, canvas, w, h);
      SDL_RenderPresent(renderer);
    }
    auto at = [&](int x, int y) {
      const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
      return std::array<int, 3>{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                                static_cast<int>(p & 255)};
    };
    // Both corners lie outside the canvas in either window shape, so they show only what was
    // carried outwards.
    const auto top = at(0, 0), bottom = at(w - 1, h - 1);
    EXPECT_NEAR(top[0], 200, 2);
    EXPECT_NEAR(top[2], 50, 2);
    EXPECT_NEAR(bottom[0], 50, 2);
    EXPECT_NEAR(bottom[2], 200, 2);
    // Compares the two aspect ratios by cross-multiplying. The gradient's middle is then (200 +
    // 50) / 2 = 125 in red and blue alike.
    if (w * engine::kCanvasHeight > h * engine::kCanvasWidth) {  // bars beside the canvas
      const auto middle = at(0, h / 2);  // half way down the gradient, at the window's edge
      EXPECT_NEAR(middle[0], 125, 8);
      EXPECT_NEAR(middle[2], 125, 8);
    }
    // The canvas itself is left for the frame's own painting, so nothing is blended twice.
    EXPECT_EQ(at(w / 2, h / 2), (std::array<int, 3>{0, 0, 0}));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}

}  // namespace

namespace {

// A balanced text keeps the count of lines that wrapping gives it and evens them out.
TEST(PainterText, ABalancedTextEvensOutItsLines) {
  if (!TTF_WasInit()) TTF_Init();
  // Lines are only measured, never painted, so a tiny surface is enough to give the painter a
  // renderer.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    platform::AssetFolders assets({PICTILE_ASSETS});
    platform::Painter painter(renderer, [&](const std::string& file) { return assets.Read(file); });
    engine::DrawCommand text;
    text.kind = engine::DrawCommand::Kind::Text;
    text.text = u"Guess the words in the photos";
    text.fontSize = 36;
    text.wrap = true;
    text.rect = {0, 0, 480, 90};
    const std::vector<std::u16string> greedy = painter.TextLines(text, 1);
    // The balanced result means something only if plain wrapping is uneven, so the test stops here
    // otherwise.
    ASSERT_EQ(greedy, (std::vector<std::u16string>{u"Guess the words in the", u"photos"}));
    // The break moves two words back, turning lines of 22 and 6 characters into 15 and 13, still
    // two lines.
    text.balance = true;
    EXPECT_EQ(painter.TextLines(text, 1),
              (std::vector<std::u16string>{u"Guess the words", u"in the photos"}));
    text.text = u"Guess";  // one line stays one line
    EXPECT_EQ(painter.TextLines(text, 1), (std::vector<std::u16string>{u"Guess"}));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
