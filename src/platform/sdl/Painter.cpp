/*
 * Draws a list of boxes, sprites and texts with an SDL renderer. Paint scales each command's
 * rectangle to output pixels and passes it on by kind: boxes are stretched from two generated
 * textures or filled directly, sprites are decoded from files fetched through the reader, and
 * texts are broken into lines, split into runs by font and rendered to textures. Sprites, fonts
 * and texts each have a bounded cache that drops an old entry for a new one, so a pointer from a
 * cache holds only until its entry is evicted. The renderer must outlive the painter, whose
 * destructor frees textures made with it.
 */
#include "platform/sdl/Painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Utf.h"
#include "platform/sdl/Files.h"

namespace platform {
namespace {

constexpr int kCorner = 64;  // corner size, in texels, of the generated box textures
constexpr size_t kTextCacheSize = 400;
constexpr size_t kFontCacheSize = 24;     // sizes shrink-to-fit and window scales ask for
constexpr size_t kSpriteCacheSize = 64;   // a level's photos, the interface pictures, and more
const char* const kFontFile = "fonts/Comfortaa-Bold.ttf";
const char* const kFallbackFontFile = "fonts/DejaVuSans-Bold.ttf";

// A white quarter-circle-cornered box whose edge fades over `feather` texels.
SDL_Texture* MakeBoxTexture(SDL_Renderer* renderer, float feather) {
  // Two 64-texel corners and a middle strip of 2 make 130 texels a side; NineSlice relies on this
  // layout.
  const int size = 2 * kCorner + 2;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  const float r = kCorner;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance outside the inner rectangle whose rounding gives the corners.
      const float cx = std::clamp(x + 0.5f, r, size - r);
      const float cy = std::clamp(y + 0.5f, r, size - r);
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Opaque up to `feather` texels inside the corner radius, then fading to nothing at it. With
      // a feather of 1.5, a distance of 63.25 gives 0.75 / 1.5 = 0.5, an alpha of 128.
      float a = std::clamp((r - d) / feather, 0.0f, 1.0f);
      if (feather > 1) a = a * a * (3 - 2 * a);  // smooth fall-off for shadows
      const auto alpha = static_cast<Uint32>(std::lround(a * 255));
      // The pitch is in bytes, hence the division by 4. The colour stays white at every alpha so
      // that Tint can turn it into any other.
      pixels[y * surface->pitch / 4 + x] = (alpha << 24) | 0x00FFFFFF;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Clamps before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The modulation stays on the texture after the draw, and cached textures are shared between
// commands, so it is set before each use.
void Tint(SDL_Texture* texture, const engine::Color& c) {
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

SDL_Color ToSdl(const engine::Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Reader reader)
    : m_renderer(renderer), m_reader(std::move(reader)) {
  // SDL reads this hint when a texture is created, so it must be set before the two box textures
  // are made. "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  m_box = MakeBoxTexture(renderer, 1.5f);
  m_shadow = MakeBoxTexture(renderer, kCorner * 0.9f);
}

Painter::~Painter() {
  // No null check is needed here, as RunTexture caches only textures that were made; the sprite
  // and font caches also hold nulls for failed loads.
  for (auto& [key, text] : m_texts) SDL_DestroyTexture(text.texture);
  for (auto& [file, texture] : m_sprites)
    if (texture) SDL_DestroyTexture(texture);
  // Open fonts still read from the bytes in m_fontFiles, so they are closed here, before the
  // members are destroyed.
  for (auto& [key, font] : m_fonts)
    if (font) TTF_CloseFont(font);
  m_fonts.clear();
  if (m_box) SDL_DestroyTexture(m_box);
  if (m_shadow) SDL_DestroyTexture(m_shadow);
}

void Painter::Paint(const engine::DrawList& list, float scale, float offsetX, float offsetY) {
  // Plain fills and untextured geometry take the renderer's blend mode, and without blending their
  // alpha would be ignored. Commands are painted in list order, later ones on top.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  for (const engine::DrawCommand& c : list) {
    const SDL_FRect r{offsetX + c.rect.x * scale, offsetY + c.rect.y * scale, c.rect.w * scale,
                      c.rect.h * scale};
    switch (c.kind) {
      case engine::DrawCommand::Kind::Box: PaintBox(c, r, scale); break;
      case engine::DrawCommand::Kind::Sprite: PaintSprite(c, r); break;
      case engine::DrawCommand::Kind::Text: PaintText(c, r, scale); break;
    }
  }
}

// Draws the texture in nine pieces: corners scaled to `radius`, edges stretched one way, the
// middle both ways. With a corner of 64 the source cuts are at 0, 64, 66 and 130.
void Painter::NineSlice(SDL_Texture* texture, int corner, const SDL_FRect& r, float radius) {
  // Opposite corners may meet but not overlap: a 40 by 20 box asked for a radius of 16 gets 10.
  radius = std::min({radius, r.w / 2, r.h / 2});
  const int mid = 2;  // the texture's middle strip
  const int src[4] = {0, corner, corner + mid, 2 * corner + mid};
  const float dx[4] = {r.x, r.x + radius, r.x + r.w - radius, r.x + r.w};
  const float dy[4] = {r.y, r.y + radius, r.y + r.h - radius, r.y + r.h};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const SDL_Rect s{src[i], src[j], src[i + 1] - src[i], src[j + 1] - src[j]};
      const SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      // Where the radius is half a side, the middle strip has no size and is skipped.
      if (d.w > 0 && d.h > 0) SDL_RenderCopyF(m_renderer, texture, &s, &d);
    }
  }
}

void Painter::PaintBox(const engine::DrawCommand& c, const SDL_FRect& r, float scale) {
  if (c.shadow && m_shadow) {
    // The shadow spreads more below than above. At scale 1 the blur is 18, so a 200 by 80 box at
    // (100, 100) gets a 221.6 by 101.6 shadow at (89.2, 101.6).
    const float blur = 18 * scale;
    const SDL_FRect s{r.x - blur * 0.6f, r.y - blur * 0.3f + 7 * scale, r.w + blur * 1.2f,
                      r.h + blur * 1.2f};
    // The shadow's alpha follows the box's, so the two fade together.
    Tint(m_shadow, {0.16f, 0.10f, 0.25f, 0.22f * c.color.a});
    NineSlice(m_shadow, kCorner, s, c.radius + blur);
  }
  if (c.gradient) {
    // Vertical gradient through vertex colours; used by square backgrounds.
    const SDL_Color top = ToSdl(c.color), bottom = ToSdl(c.colorBottom);
    const SDL_Vertex v[4] = {{{r.x, r.y}, top, {0, 0}},
                             {{r.x + r.w, r.y}, top, {0, 0}},
                             {{r.x + r.w, r.y + r.h}, bottom, {0, 0}},
                             {{r.x, r.y + r.h}, bottom, {0, 0}}};
    // Two triangles sharing the diagonal from the top left to the bottom right corner.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, v, 4, indices, 6);
    return;
  }
  // A box without a visible rounding is a plain fill, and so is every box without a gradient if
  // the corner texture could not be made.
  if (c.radius <= 0.5f || !m_box) {
    const SDL_Color col = ToSdl(c.color);
    SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(m_renderer, &r);
    return;
  }
  Tint(m_box, c.color);
  NineSlice(m_box, kCorner, r, c.radius);
}

SDL_Texture* Painter::Sprite(const std::string& file) {
  if (auto it = m_sprites.find(file); it != m_sprites.end()) return it->second;
  SDL_Texture* texture = nullptr;
  // Only PNG of a bounded size is decoded: the size is read from the header first.
  if (std::optional<std::string> bytes = m_reader(file); bytes && PngSize(*bytes)) {
    // The stream reads straight from `bytes` without copying, so it has to be closed before
    // `bytes` goes out of scope.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr) {
      texture = SDL_CreateTextureFromSurface(m_renderer, surface);
      SDL_FreeSurface(surface);
    }
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not the decoding
    // worked.
    if (rw) SDL_RWclose(rw);
  }
  if (!texture) engine::Log::Error("cannot load picture " + file);
  // The sprite loaded longest ago goes first, however recently it was drawn, because a hit does
  // not change the order. m_spriteOrder and m_sprites must list the same files.
  if (m_sprites.size() >= kSpriteCacheSize) {
    auto oldest = m_sprites.find(m_spriteOrder.front());
    if (oldest != m_sprites.end()) {
      if (oldest->second) SDL_DestroyTexture(oldest->second);
      m_sprites.erase(oldest);
    }
    m_spriteOrder.pop_front();
  }
  m_spriteOrder.push_back(file);
  // A failed load is stored as null, so a bad file is not read and logged again while its entry
  // lasts.
  m_sprites[file] = texture;
  return texture;
}

void Painter::PaintSprite(const engine::DrawCommand& c, const SDL_FRect& r) {
  SDL_Texture* texture = Sprite(c.file);
  if (!texture) return;
  Tint(texture, c.color);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(m_renderer, texture, nullptr, &r);
}

TTF_Font* Painter::Font(int pixels, bool fallback) {
  const auto key = std::make_pair(pixels, fallback);
  for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it) {
    if (it->first != key) continue;
    // Splicing relinks the node without copying, so `it` stays valid for the return.
    m_fonts.splice(m_fonts.end(), m_fonts, it);  // most recently used last
    return it->second;
  }
  // The file's bytes are kept for the painter's lifetime, since an open font goes on reading from
  // them. They also serve every size of that font, and a failed read is remembered as well.
  auto file = m_fontFiles.find(fallback);
  if (file == m_fontFiles.end())
    file = m_fontFiles.emplace(fallback, m_reader(fallback ? kFallbackFontFile : kFontFile)).first;
  TTF_Font* font = nullptr;
  if (file->second) {
    SDL_RWops* rw = SDL_RWFromConstMem(file->second->data(), static_cast<int>(file->second->size()));
    font = TTF_OpenFontRW(rw, 1, pixels);
  }
  if (!font) engine::Log::Error(fallback ? "cannot open the fallback font" : "cannot open the game font");
  if (m_fonts.size() >= kFontCacheSize) {
    // Texts rendered with the evicted font keep their textures; only new ones need it.
    if (m_fonts.front().second) TTF_CloseFont(m_fonts.front().second);
    m_fonts.pop_front();
  }
  // A font that failed to open is cached as null too, so the attempt is not repeated for every
  // text.
  m_fonts.emplace_back(key, font);
  return font;
}

std::vector<Painter::Run> Painter::Runs(const std::u16string& text, int pixels) {
  std::vector<Run> runs;
  // This lookup makes the main font the most recently used, so opening the fallback font below
  // cannot evict it.
  TTF_Font* main = Font(pixels, false);
  if (!main) return runs;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = text[i];
    size_t len = 1;
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. A lone surrogate goes through as a single unit.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      len = 2;
    }
    TTF_Font* font = main;
    bool isFallback = false;
    // A blank stays with the main font unasked. A glyph the main font lacks also stays there when
    // the fallback font cannot be opened.
    if (cp != ' ' && !TTF_GlyphIsProvided32(main, static_cast<Uint32>(cp))) {
      if (TTF_Font* fallback = Font(pixels, true)) {
        font = fallback;
        isFallback = true;
      }
    }
    const std::string utf8 = engine::ToUtf8(std::u16string_view(text).substr(i, len));
    // Neighbours in the same font join one run, so a word the main font covers becomes a single
    // texture; one fallback glyph in its middle makes three runs.
    if (!runs.empty() && runs.back().fallback == isFallback)
      runs.back().utf8 += utf8;
    else
      runs.push_back({font, isFallback, utf8});
    i += len;
  }
  return runs;
}

// Adds up the runs as PaintText sets them side by side; a run that cannot be measured counts as 0.
int Painter::Width(const std::vector<Run>& runs) {
  int total = 0;
  for (const Run& run : runs) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

const Painter::CachedText* Painter::RunTexture(const Run& run, int pixels) {
  // Size, font and text make the key, such as "32m:Play". Colour is left out because runs are
  // rendered white and tinted when drawn, so one texture serves every colour.
  const std::string key = std::to_string(pixels) + (run.fallback ? "f:" : "m:") +
                          run.utf8;
  if (auto it = m_texts.find(key); it != m_texts.end()) return &it->second;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), {255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  const CachedText cached{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  // As with sprites, the text rendered longest ago goes first, not the one least recently used.
  if (m_texts.size() >= kTextCacheSize) {
    auto oldest = m_texts.find(m_textOrder.front());
    if (oldest != m_texts.end()) {
      SDL_DestroyTexture(oldest->second.texture);
      m_texts.erase(oldest);
    }
    m_textOrder.pop_front();
  }
  m_textOrder.push_back(key);
  // PaintText is done with this pointer before it asks for the next run, which may evict the
  // entry.
  return &(m_texts[key] = cached);
}

std::vector<std::u16string> Painter::Lines(const engine::DrawCommand& c, int pixels, float width) {
  std::vector<std::u16string> lines;
  std::u16string_view rest(c.text);
  while (true) {
    const size_t nl = rest.find(u'\n');
    std::u16string_view paragraph = rest.substr(0, nl);
    if (!c.wrap) {
      lines.emplace_back(paragraph);
    } else {
      // Greedy word wrap at blanks; a word wider than the line stands alone.
      std::u16string line;
      size_t start = 0;
      // The `<=` lets an empty paragraph go round once with an empty word, and it comes out as an
      // empty line.
      while (start <= paragraph.size()) {
        size_t end = paragraph.find(u' ', start);
        if (end == std::u16string_view::npos) end = paragraph.size();
        const std::u16string word(paragraph.substr(start, end - start));
        const std::u16string candidate = line.empty() ? word : line + u' ' + word;
        // The whole candidate is measured, blanks included. A word alone on its line is accepted
        // unmeasured, so one that is too wide still gets a line; PaintText then shrinks the text.
        if (!line.empty() && static_cast<float>(Width(Runs(candidate, pixels))) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        start = end + 1;
      }
      lines.push_back(line);
    }
    // The text after the last newline is a line even when empty: "a\n" gives two lines, and an
    // empty text gives one.
    if (nl == std::u16string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  return lines;
}

void Painter::PaintText(const engine::DrawCommand& c, const SDL_FRect& r, float scale) {
  int pixels = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
  std::vector<std::u16string> lines = Lines(c, pixels, r.w);
  // A line too wide for its box shrinks the whole text to fit rather than spill.
  int widest = 0;
  for (const auto& line : lines) widest = std::max(widest, Width(Runs(line, pixels)));
  if (r.w > 0 && static_cast<float>(widest) > r.w) {
    // Scales the size by the overshoot and rounds down: 40 pixels with a widest line of 250 in a
    // box of 200 gives 32. The lines are then broken afresh, as words measure differently at the
    // new size.
    pixels = std::max(1, static_cast<int>(static_cast<float>(pixels) * r.w / static_cast<float>(widest)));
    lines = Lines(c, pixels, r.w);
  }
  TTF_Font* main = Font(pixels, false);
  if (!main) return;
  const int lineHeight = TTF_FontLineSkip(main);
  const float total = static_cast<float>(lineHeight) * static_cast<float>(lines.size());
  // Centres the block of lines in the box; one taller than the box spills equally above and below.
  float y = r.y + (r.h - total) / 2;
  for (const std::u16string& line : lines) {
    const std::vector<Run> runs = Runs(line, pixels);
    const auto width = static_cast<float>(Width(runs));
    float x = r.x;
    if (c.align == engine::Align::Center) x = r.x + (r.w - width) / 2;
    if (c.align == engine::Align::Right) x = r.x + r.w - width;
    for (const Run& run : runs) {
      const CachedText* text = RunTexture(run, pixels);
      if (!text) continue;
      Tint(text->texture, c.color);
      // Fallback glyphs sit on the main font's baseline; a run with glyphs taller than the font
      // (capitals with accents) comes back taller, grown upward.
      const int grown = std::max(0, text->h - TTF_FontHeight(run.font));
      // With a main ascent of 30 and a run's of 28, the run moves down 2; if its texture is also 3
      // taller than its font, it moves up 1 instead.
      const float dy = static_cast<float>(TTF_FontAscent(main) - TTF_FontAscent(run.font) - grown);
      // Only the drawn position is rounded to whole pixels; x and y keep their fractions, so
      // rounding errors do not add up along the line.
      const SDL_FRect d{std::round(x), std::round(y + dy), static_cast<float>(text->w),
                        static_cast<float>(text->h)};
      SDL_RenderCopyF(m_renderer, text->texture, nullptr, &d);
      x += static_cast<float>(text->w);
    }
    y += static_cast<float>(lineHeight);
  }
}

}  // namespace platform
