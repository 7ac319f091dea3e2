#include "platform/paint/Painter.h"

#include <SDL_image.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <numbers>
#include <system_error>

#include "base/Utf.h"
#include "engine/Log.h"
#include "platform/Host.h"
#include "platform/paint/Pictures.h"

namespace platform {
namespace {

constexpr size_t kTextCacheSize = 400;
constexpr size_t kFontCacheSize =
    32;  // sizes shrink-to-fit and window scales ask for, outlined too
// A level select of 60 thumbnails, the play screen's photos and the interface pictures at once.
constexpr size_t kSpriteCacheSize = 96;
constexpr size_t kBoxCacheSize =
    320;  // a screen of boxes in a few sub-pixel phases and colours, with shadows
// A box's shadow: dropped this far and blurred over this width, in canvas pixels.
constexpr float kShadowDrop = 8, kShadowBlur = 16;
const char* const kFontFile = "fonts/Comfortaa-Bold.ttf";
const char* const kFallbackFontFile = "fonts/DejaVuSans-Bold.ttf";

// Rounds half away from zero, as lround does, without its call: it runs for every pixel of a box's
// coverage.
Uint8 Byte(float v) {
  const float scaled = v > 0 ? std::min(v, 1.0f) * 255 : 0.0f;
  const auto whole = static_cast<int>(scaled);
  return static_cast<Uint8>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

void Tint(SDL_Texture* texture, const engine::Color& c) {
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

SDL_Color ToSdl(const engine::Color& c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Only PNG of a bounded size is decoded (the size is read from the header first); safe on any
// thread; null when the bytes are no such picture. For a hardware renderer it comes in the 32-bit
// layout textures take, so the renderer has nothing left to convert, and it paints the same; the
// software renderer's blending rounds by the layout, so there it stays as decoded.
SDL_Surface* DecodePicture(const std::string& bytes, bool toTextureLayout) {
  if (!PngSize(bytes)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* decoded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!decoded || !toTextureLayout) return decoded;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  return converted;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, Reader reader)
    : m_renderer(renderer),
      m_reader(std::move(reader)),
      m_sprites(kSpriteCacheSize,
                [](SDL_Texture*& t) {
                  if (t) SDL_DestroyTexture(t);
                }),
      m_scaled(kSpriteCacheSize,
               [](SDL_Texture*& t) {
                 if (t) SDL_DestroyTexture(t);
               }),
      m_boxes(kBoxCacheSize,
              [](SDL_Texture*& t) {
                if (t) SDL_DestroyTexture(t);
              }),
      m_fonts(kFontCacheSize,
              [](TTF_Font*& f) {
                if (f) TTF_CloseFont(f);
              }),
      m_texts(kTextCacheSize, [](CachedText& t) { SDL_DestroyTexture(t.texture); }),
      m_fits(kTextCacheSize, [](Fitted&) {}) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_RendererInfo info{};
  m_software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() {
  for (auto& [file, decoding] : m_decoding) SDL_FreeSurface(decoding.get());
}

std::optional<SDL_Rect> Painter::Clip(const engine::DrawCommand& c, float scale, float offsetX,
                                      float offsetY, const SDL_Rect* outer) {
  if (!c.clip) return outer ? std::optional<SDL_Rect>(*outer) : std::nullopt;
  const int left = static_cast<int>(std::floor(offsetX + c.clip->x * scale));
  const int top = static_cast<int>(std::floor(offsetY + c.clip->y * scale));
  const int right = static_cast<int>(std::ceil(offsetX + (c.clip->x + c.clip->w) * scale));
  const int bottom = static_cast<int>(std::ceil(offsetY + (c.clip->y + c.clip->h) * scale));
  SDL_Rect clip{left, top, right - left, bottom - top};
  if (outer && !SDL_IntersectRect(outer, &clip, &clip)) return SDL_Rect{0, 0, 0, 0};
  return clip;
}

void Painter::DecodeAhead(std::span<const engine::DrawCommand* const> list, float scale,
                          float offsetX, float offsetY, const SDL_Rect* outer) {
  std::vector<std::string> pending;
  for (const engine::DrawCommand* shown : list) {
    const engine::DrawCommand& c = *shown;
    if (c.kind != engine::DrawCommand::Kind::Sprite || m_sprites.Find(c.file) ||
        m_decoding.contains(c.file))
      continue;
    const std::optional<SDL_Rect> clip = Clip(c, scale, offsetX, offsetY, outer);
    if (clip && SDL_RectEmpty(&*clip)) continue;  // not shown, so not decoded
    if (std::find(pending.begin(), pending.end(), c.file) == pending.end())
      pending.push_back(c.file);
  }
  // One picture waited for gains nothing from a thread; without threads each is decoded as it is
  // painted.
  if ((m_waitForPictures && pending.size() < 2) || !host::HasThreads()) return;
  const bool toTextureLayout = !m_software;
  try {
    for (const std::string& file : pending) {
      m_decoding.emplace(file,
                         std::async(std::launch::async, [bytes = m_reader(file), toTextureLayout] {
                           return bytes ? DecodePicture(*bytes, toTextureLayout) : nullptr;
                         }));
    }
  } catch (const std::system_error&) {
    // No thread to spare: the rest is decoded when painted.
  }
}

void Painter::WaitForPictures(bool wait) {
  m_waitForPictures = wait;
}

bool Painter::PicturesLeftOut() const {
  return m_picturesLeftOut;
}

void Painter::Paint(std::span<const engine::DrawCommand> list, float scale, float offsetX,
                    float offsetY, std::span<const SDL_Rect> reach) {
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  // A command's clip narrows the caller's, which comes back at the end.
  SDL_Rect outer{};
  const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
  SDL_RenderGetClipRect(m_renderer, &outer);
  const SDL_Rect* within = clipped ? &outer : nullptr;
  m_picturesLeftOut = false;
  // Only what reaches the caller's clip is decoded and painted, in order.
  const bool sift = within && reach.size() == list.size();
  m_shown.clear();
  for (size_t i = 0; i < list.size(); ++i)
    if (!sift || SDL_HasIntersection(&reach[i], within)) m_shown.push_back(&list[i]);
  DecodeAhead(m_shown, scale, offsetX, offsetY, within);
  for (const engine::DrawCommand* shown : m_shown) {
    const engine::DrawCommand& c = *shown;
    const SDL_FRect r{offsetX + c.rect.x * scale, offsetY + c.rect.y * scale, c.rect.w * scale,
                      c.rect.h * scale};
    const std::optional<SDL_Rect> clip = Clip(c, scale, offsetX, offsetY, within);
    if (clip && SDL_RectEmpty(&*clip)) continue;
    SDL_RenderSetClipRect(m_renderer, clip ? &*clip : nullptr);
    switch (c.kind) {
      case engine::DrawCommand::Kind::Box:
        PaintBox(c, r, scale);
        break;
      case engine::DrawCommand::Kind::Sprite:
        PaintSprite(c, r);
        break;
      case engine::DrawCommand::Kind::Text:
        PaintText(c, r, scale);
        break;
    }
  }
  SDL_RenderSetClipRect(m_renderer, within);
}

void Painter::PaintBackdrops(std::span<const engine::DrawCommand> list, float scale, float offsetY,
                             const SDL_Rect& canvas, int width, int height) {
  // Only the bars beside and beyond the canvas: Paint covers the canvas itself, in order.
  const SDL_Rect bars[] = {
      {0, 0, canvas.x, height},
      {canvas.x + canvas.w, 0, width - canvas.x - canvas.w, height},
      {canvas.x, 0, canvas.w, canvas.y},
      {canvas.x, canvas.y + canvas.h, canvas.w, height - canvas.y - canvas.h},
  };
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  for (const SDL_Rect& bar : bars) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    SDL_RenderSetClipRect(m_renderer, &bar);
    for (const engine::DrawCommand& c : list) {
      if (c.kind != engine::DrawCommand::Kind::Box || !c.backdrop) continue;
      const float top = std::max(offsetY + c.rect.y * scale, 0.0f);
      const float bottom = std::min(offsetY + (c.rect.y + c.rect.h) * scale, h);
      auto fill = [&](const engine::Color& color, float y0, float y1) {
        if (y1 <= y0) return;
        const SDL_Color col = ToSdl(color);
        SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
        const SDL_FRect band{0, y0, w, y1 - y0};
        SDL_RenderFillRectF(m_renderer, &band);
      };
      // Beyond a gradient's ends, its end colours; between them, the gradient across the width.
      fill(c.color, 0, top);
      fill(c.gradient ? c.colorBottom : c.color, bottom, h);
      engine::DrawCommand across = c;
      across.radius = 0;
      across.shadow = false;
      PaintBox(across, {0, top, w, bottom - top}, scale);
    }
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

void Painter::FillRounded(const SDL_FRect& r, float radius, const engine::Color& color,
                          std::span<const Ring> rings) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (m_software)
    CopyRounded(r, radius, color, rings);
  else
    MeshRounded(r, radius, color, rings);
}

void Painter::CopyRounded(const SDL_FRect& r, float radius, const engine::Color& color,
                          std::span<const Ring> rings) {
  // A white texture of the box's coverage on whole pixels, tinted, in one copy. Sizes and the
  // box's place within its first pixel go to quarter pixels, so moving boxes share textures.
  auto quarter = [](float v) { return std::lround(v * 4); };
  const float reach = std::max(rings.back().offset, 0.0f);
  const float left = r.x - reach, top = r.y - reach;
  const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
  const long px = quarter(left - static_cast<float>(x0)),
             py = quarter(top - static_cast<float>(y0));
  const long qw = quarter(r.w), qh = quarter(r.h), qr = quarter(radius);
  std::string key = std::to_string(px) + "," + std::to_string(py) + "," + std::to_string(qw) + "," +
                    std::to_string(qh) + "," + std::to_string(qr);
  // The colour is in the texture rather than tinted at each copy: SDL's software blending of a
  // tinted copy goes pixel by pixel, an untinted one takes its fast path.
  const SDL_Color tone = ToSdl(color);
  for (const Uint8 v : {tone.r, tone.g, tone.b, tone.a}) {
    key += ':';
    key += std::to_string(v);
  }
  for (const Ring& ring : rings) {  // piece by piece: GCC 12 warns falsely on ";" + s + ","
    key += ';';
    key += std::to_string(quarter(ring.offset));
    key += ',';
    key += std::to_string(ring.alpha);
  }
  const int w = static_cast<int>(std::ceil((static_cast<float>(px + qw) / 4 + 2 * reach))) + 1;
  const int h = static_cast<int>(std::ceil((static_cast<float>(py + qh) / 4 + 2 * reach))) + 1;
  SDL_Texture** cached = m_boxes.Find(key);
  SDL_Texture* texture = cached ? *cached : nullptr;
  if (!cached) {
    // Written in place: on the software renderer a texture's pixels are its own surface.
    texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* locked = nullptr;
    int pitch = 0;
    if (texture && SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
    if (texture) {
      const float bw = static_cast<float>(qw) / 4, bh = static_cast<float>(qh) / 4,
                  br = static_cast<float>(qr) / 4;
      const float cx = static_cast<float>(px) / 4 + reach + bw / 2,
                  cy = static_cast<float>(py) / 4 + reach + bh / 2;
      auto pixel = [&tone](float a) {
        const Uint32 alpha = Byte(a) * Uint32{tone.a} / 255;
        return (alpha << 24) | (Uint32{tone.r} << 16) | (Uint32{tone.g} << 8) | tone.b;
      };
      const Uint32 inside = pixel(rings.front().alpha), outside = pixel(rings.back().alpha);
      // The colour at a signed distance from the box's edge, outward positive.
      auto shade = [&](float d) {
        if (d <= rings.front().offset) return inside;
        if (d > rings.back().offset) return outside;
        float a = rings.back().alpha;
        for (size_t i = 1; i < rings.size(); ++i) {
          if (d < rings[i - 1].offset || d > rings[i].offset) continue;
          const float t =
              (d - rings[i - 1].offset) / std::max(rings[i].offset - rings[i - 1].offset, 1e-6f);
          a = rings[i - 1].alpha + t * (rings[i].alpha - rings[i - 1].alpha);
          break;
        }
        return pixel(a);
      };
      // How far each column and each row of pixel centres lies past the straight parts of the
      // edge. Beyond a corner's square the distance is the length to the corner; elsewhere it is
      // the larger of the two, so such a pixel takes its column's colour or its row's.
      const float halfW = bw / 2 - br, halfH = bh / 2 - br;
      m_columns.resize(static_cast<size_t>(w));
      m_columnShades.resize(static_cast<size_t>(w));
      for (size_t x = 0; x < m_columns.size(); ++x) {
        m_columns[x] = std::abs(static_cast<float>(x) + 0.5f - cx) - halfW;
        m_columnShades[x] = shade(m_columns[x] - br);
      }
      for (int y = 0; y < h; ++y) {
        const float qy = std::abs(static_cast<float>(y) + 0.5f - cy) - halfH;
        const Uint32 across = shade(qy - br);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(locked) + y * pitch);
        for (size_t x = 0; x < m_columns.size(); ++x) {
          const float qx = m_columns[x];
          if (qx > 0 && qy > 0)
            row[x] = shade(std::hypot(qx, qy) - br);
          else
            row[x] = qx >= qy ? m_columnShades[x] : across;
        }
      }
      SDL_UnlockTexture(texture);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    m_boxes.Insert(key, texture);
  }
  if (!texture) return;
  const SDL_Rect d{x0, y0, w, h};
  SDL_RenderCopy(m_renderer, texture, nullptr, &d);
}

void Painter::MeshRounded(const SDL_FRect& r, float radius, const engine::Color& color,
                          std::span<const Ring> rings) {
  // One mesh: a fan over the innermost band's outline, then a strip of quads from each band to
  // the next. Neighbouring triangles share their vertices, so no renderer leaves a gap between
  // them; every band has the same corner steps, so the quads are radial.
  const float reach = std::max(radius + rings.back().offset, 0.0f);
  const int steps = std::clamp(static_cast<int>(std::ceil(2.5f * std::sqrt(reach))), 1, 24);
  const int perRing = 4 * (steps + 1);
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  const float halfW = r.w / 2 - radius, halfH = r.h / 2 - radius;  // the straight parts' halves
  SDL_Color tone = ToSdl(color);
  m_vertices.clear();
  m_indices.clear();
  for (const Ring& ring : rings) {
    tone.a = Byte(color.a * ring.alpha);
    if (m_vertices.empty()) m_vertices.push_back({{cx, cy}, tone, {0, 0}});
    const float bent = radius + ring.offset;  // below zero the band's corners are square
    const float arc = std::max(bent, 0.0f);
    const float dx = std::max(halfW + std::min(bent, 0.0f), 0.0f);
    const float dy = std::max(halfH + std::min(bent, 0.0f), 0.0f);
    for (int corner = 0; corner < 4; ++corner) {
      const float sx = corner == 0 || corner == 3 ? 1.0f : -1.0f;
      const float sy = corner < 2 ? 1.0f : -1.0f;
      for (int i = 0; i <= steps; ++i) {
        const float angle =
            (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(steps)) *
            (std::numbers::pi_v<float> / 2);
        m_vertices.push_back(
            {{cx + sx * dx + arc * std::cos(angle), cy + sy * dy + arc * std::sin(angle)},
             tone,
             {0, 0}});
      }
    }
  }
  for (int i = 0; i < perRing; ++i)
    m_indices.insert(m_indices.end(), {0, 1 + i, 1 + (i + 1) % perRing});
  for (size_t band = 1; band < rings.size(); ++band) {
    const int inner = 1 + static_cast<int>(band - 1) * perRing, outer = inner + perRing;
    for (int i = 0; i < perRing; ++i) {
      const int next = (i + 1) % perRing;
      m_indices.insert(m_indices.end(),
                       {inner + i, inner + next, outer + next, inner + i, outer + next, outer + i});
    }
  }
  SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                     m_indices.data(), static_cast<int>(m_indices.size()));
}

void Painter::PaintBox(const engine::DrawCommand& c, SDL_FRect r, float scale) {
  float radius = c.radius * scale;
  if (c.outline > 0) {
    const float width = std::max(c.outline * scale, 1.0f);
    r = {r.x - width, r.y - width, r.w + 2 * width, r.h + 2 * width};
    radius += width;
  }
  if (c.shadow) {
    const float blur = kShadowBlur * scale;
    const Ring soft[] = {{-blur, 1}, {-blur / 2, 0.84f}, {0, 0.5f}, {blur / 2, 0.16f}, {blur, 0}};
    SDL_FRect below = r;
    below.y += kShadowDrop * scale;
    FillRounded(below, radius, {0.16f, 0.10f, 0.25f, 0.22f * c.color.a}, soft);
  }
  if (c.gradient) {
    // Vertical gradient through vertex colours; used by square backgrounds.
    const SDL_Color top = ToSdl(c.color), bottom = ToSdl(c.colorBottom);
    const SDL_Vertex v[4] = {{{r.x, r.y}, top, {0, 0}},
                             {{r.x + r.w, r.y}, top, {0, 0}},
                             {{r.x + r.w, r.y + r.h}, bottom, {0, 0}},
                             {{r.x, r.y + r.h}, bottom, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, v, 4, indices, 6);
    return;
  }
  if (radius <= 0.5f && c.outline <= 0) {
    const SDL_Color col = ToSdl(c.color);
    SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(m_renderer, &r);
    return;
  }
  // The edge fades over one window pixel at every scale.
  const Ring edge[] = {{-0.5f, 1}, {0.5f, 0}};
  FillRounded(r, radius, c.color, edge);
}

SDL_Texture* Painter::Sprite(const std::string& file) {
  if (SDL_Texture** cached = m_sprites.Find(file)) return *cached;
  SDL_Surface* surface = nullptr;
  if (const auto ahead = m_decoding.find(file); ahead != m_decoding.end()) {
    if (!m_waitForPictures &&
        ahead->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      m_picturesLeftOut = true;
      return nullptr;
    }
    surface = ahead->second.get();
    m_decoding.erase(ahead);
  } else if (std::optional<std::string> bytes = m_reader(file))
    surface = DecodePicture(*bytes, !m_software);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(m_renderer, surface) : nullptr;
  SDL_FreeSurface(surface);
  if (!texture) engine::Log::Error("cannot load picture " + file + ": " + SDL_GetError());
  return m_sprites.Insert(file, texture);
}

SDL_Texture* Painter::Scaled(const std::string& file, SDL_Texture* texture, int w, int h) {
  const std::string key = std::to_string(w) + "x" + std::to_string(h) + ":" + file;
  if (SDL_Texture** cached = m_scaled.Find(key)) return *cached;
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  SDL_Texture* scaled = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  // Scaled as the renderer scales a blended copy, into a picture of its own, with nothing under.
  SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
  SDL_RenderGetClipRect(m_renderer, &clip);
  if (scaled && SDL_SetRenderTarget(m_renderer, scaled) == 0) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    Tint(texture, {1, 1, 1, 1});
    SDL_RenderCopy(m_renderer, texture, nullptr, nullptr);
    SDL_SetRenderTarget(m_renderer, target);
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
  } else if (scaled) {
    SDL_DestroyTexture(scaled);
    scaled = nullptr;
  }
  return m_scaled.Insert(key, scaled);
}

void Painter::PaintSprite(const engine::DrawCommand& c, const SDL_FRect& r) {
  SDL_Texture* texture = Sprite(c.file);
  if (!texture) return;
  if (m_software) {
    // The software renderer puts a copy on whole pixels, its corner and its size cut to whole
    // numbers. A scaled copy there reads the whole picture every time, and where a clip cuts it
    // shifts its samples, so it is scaled once for its size and copied as it is.
    const SDL_Rect d{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                     static_cast<int>(r.h)};
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (d.w <= 0 || d.h <= 0) return;
    if (d.w != w || d.h != h) {
      SDL_Texture* scaled = Scaled(c.file, texture, d.w, d.h);
      if (scaled) texture = scaled;
    }
    Tint(texture, c.color);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(m_renderer, texture, nullptr, &d);
    return;
  }
  Tint(texture, c.color);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(m_renderer, texture, nullptr, &r);
}

TTF_Font* Painter::Font(int pixels, bool fallback, int outline, bool bold) {
  const FontKey key{pixels, fallback, outline, bold};
  if (TTF_Font** cached = m_fonts.Find(key)) return *cached;
  auto file = m_fontFiles.find(fallback);
  if (file == m_fontFiles.end())
    file = m_fontFiles.emplace(fallback, m_reader(fallback ? kFallbackFontFile : kFontFile)).first;
  TTF_Font* font = nullptr;
  if (file->second) {
    SDL_RWops* rw =
        SDL_RWFromConstMem(file->second->data(), static_cast<int>(file->second->size()));
    font = TTF_OpenFontRW(rw, 1, pixels);
  }
  if (!font)
    engine::Log::Error(fallback ? "cannot open the fallback font" : "cannot open the game font");
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // Texts rendered with an evicted font keep their textures; only new ones need it.
  return m_fonts.Insert(key, font);
}

std::vector<Painter::Run> Painter::Runs(const std::u16string& text, int pixels,
                                        const engine::DrawCommand& c) {
  std::vector<Run> runs;
  TTF_Font* main = Font(pixels, false, 0, c.bold);
  if (!main) return runs;
  int blank = 0;
  if (c.blankWidth != 1 &&
      TTF_GlyphMetrics32(main, ' ', nullptr, nullptr, nullptr, nullptr, &blank) == 0)
    blank = static_cast<int>(std::lround(static_cast<float>(blank) * std::max(c.blankWidth, 0.0f)));
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t next = 0; next < length;) {
    const auto i = static_cast<size_t>(next);
    UChar32 cp;
    U16_NEXT(text.data(), next, length, cp);  // a lone surrogate stays one unit
    const size_t len = static_cast<size_t>(next) - i;
    if (cp == ' ' && c.blankWidth != 1) {
      runs.push_back({main, false, "", blank});
      continue;
    }
    TTF_Font* font = main;
    bool isFallback = false;
    if (cp != ' ' && !TTF_GlyphIsProvided32(main, static_cast<Uint32>(cp))) {
      if (TTF_Font* fallback = Font(pixels, true, 0, c.bold)) {
        font = fallback;
        isFallback = true;
      }
    }
    const std::string utf8 = base::ToUtf8(std::u16string_view(text).substr(i, len));
    if (!runs.empty() && runs.back().fallback == isFallback && !runs.back().utf8.empty())
      runs.back().utf8 += utf8;
    else
      runs.push_back({font, isFallback, utf8});
  }
  return runs;
}

int Painter::Width(const std::vector<Run>& runs) {
  int total = 0;
  for (const Run& run : runs) {
    int w = 0, h = 0;
    if (run.utf8.empty())
      total += run.gap;
    else if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) == 0)
      total += w;
  }
  return total;
}

int Painter::Widest(const std::vector<std::u16string>& lines, int pixels,
                    const engine::DrawCommand& c) {
  int widest = 0;
  for (const auto& line : lines) widest = std::max(widest, Width(Runs(line, pixels, c)));
  return widest;
}

const Painter::CachedText* Painter::RunTexture(const Run& run, int pixels, int outline, bool bold,
                                               SDL_Color tone) {
  const std::string key = std::to_string(pixels) + (run.fallback ? "f" : "m") + (bold ? "b" : "") +
                          std::to_string(outline) + "#" + std::to_string(tone.r) + "," +
                          std::to_string(tone.g) + "," + std::to_string(tone.b) + ":" + run.utf8;
  if (const CachedText* cached = m_texts.Find(key)) return cached;
  TTF_Font* font = outline > 0 ? Font(pixels, run.fallback, outline, bold) : run.font;
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), tone);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  const CachedText cached{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  return &m_texts.Insert(key, cached);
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
      while (start <= paragraph.size()) {
        size_t end = paragraph.find(u' ', start);
        if (end == std::u16string_view::npos) end = paragraph.size();
        const std::u16string word(paragraph.substr(start, end - start));
        const std::u16string candidate = line.empty() ? word : line + u' ' + word;
        if (!line.empty() && static_cast<float>(Width(Runs(candidate, pixels, c))) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        start = end + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::u16string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  return lines;
}

engine::Rect Painter::Reach(const engine::DrawCommand& box) {
  if (!box.shadow) return box.rect;
  const engine::Rect& r = box.rect;
  const float top = std::min(r.y, r.y + kShadowDrop - kShadowBlur);
  const float bottom = r.y + r.h + kShadowDrop + kShadowBlur;
  return {r.x - kShadowBlur, top, r.w + 2 * kShadowBlur, bottom - top};
}

int Painter::TextPixels(const engine::DrawCommand& text, float scale) {
  return FitText(text, Room(text, scale), scale).pixels;
}

std::vector<std::u16string> Painter::TextLines(const engine::DrawCommand& text, float scale) {
  return FitText(text, Room(text, scale), scale).lines;
}

float Painter::Room(const engine::DrawCommand& text, float scale) {
  return text.rect.w * scale - static_cast<float>(2 * Edge(text, scale));
}

int Painter::Edge(const engine::DrawCommand& text, float scale) {
  return text.outline > 0 && text.outlineColor.a > 0
             ? std::max(1, static_cast<int>(std::lround(text.outline * scale)))
             : 0;
}

Painter::Fitted& Painter::FitText(const engine::DrawCommand& c, float room, float scale) {
  std::string key;
  auto add = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  add(c.fontSize);
  add(scale);
  add(room);
  add(c.blankWidth);
  add(static_cast<char>((c.wrap ? 1 : 0) | (c.balance ? 2 : 0) | (c.bold ? 4 : 0)));
  key.append(reinterpret_cast<const char*>(c.text.data()), c.text.size() * sizeof(char16_t));
  if (Fitted* fitted = m_fits.Find(key)) return *fitted;
  std::pair<int, std::vector<std::u16string>> fit = Fit(c, room, scale);
  return m_fits.Insert(key, {fit.first, std::move(fit.second), {}});
}

std::pair<int, std::vector<std::u16string>> Painter::Fit(const engine::DrawCommand& c, float room,
                                                         float scale) {
  int pixels = std::max(1, static_cast<int>(std::lround(c.fontSize * scale)));
  std::vector<std::u16string> lines = Lines(c, pixels, room);
  // A line too wide for its box shrinks the whole text until it fits rather than spill; glyph
  // widths do not scale exactly with the size, so the estimate is checked again.
  for (int widest = Widest(lines, pixels, c);
       room > 0 && static_cast<float>(widest) > room && pixels > 1;
       widest = Widest(lines, pixels, c)) {
    const int estimate =
        static_cast<int>(static_cast<float>(pixels) * room / static_cast<float>(widest));
    pixels = std::clamp(estimate, 1, pixels - 1);
    lines = Lines(c, pixels, room);
  }
  if (c.balance && c.wrap && lines.size() > 1) {
    // The narrowest width that keeps the count of lines, found by halving.
    float narrow = 0, wide = room;
    for (int step = 0; step < 10; ++step) {
      const float middle = (narrow + wide) / 2;
      (Lines(c, pixels, middle).size() <= lines.size() ? wide : narrow) = middle;
    }
    lines = Lines(c, pixels, wide);
  }
  return {pixels, std::move(lines)};
}

SDL_Color Painter::Tone(const engine::Color& color) const {
  // As for boxes, SDL's software blending is fast only for copies that are not tinted.
  if (!m_software) return {255, 255, 255, 255};
  SDL_Color tone = ToSdl(color);
  tone.a = 255;
  return tone;
}

template <class Copy>
void Painter::LayText(const engine::DrawCommand& c, const SDL_FRect& r, float scale, Copy&& copy) {
  const int edge = Edge(c, scale);
  const float room = r.w - static_cast<float>(2 * edge);
  Fitted& fitted = FitText(c, room, scale);
  const int pixels = fitted.pixels;
  TTF_Font* main = Font(pixels, false, 0, c.bold);
  if (!main) return;
  if (fitted.laid.size() != fitted.lines.size()) {
    fitted.laid.clear();
    for (const std::u16string& line : fitted.lines) {
      std::vector<Run> runs = Runs(line, pixels, c);
      const int width = Width(runs);
      fitted.laid.push_back({std::move(runs), width});
    }
  }
  const int lineHeight = TTF_FontLineSkip(main);
  const int ascent = TTF_FontAscent(main);
  const float total = static_cast<float>(lineHeight) * static_cast<float>(fitted.laid.size());
  float y = r.y + (r.h - total) / 2;
  for (Laid& laid : fitted.laid) {
    for (Run& run : laid.runs) run.font = run.fallback ? Font(pixels, true, 0, c.bold) : main;
    const std::vector<Run>& runs = laid.runs;
    const auto width = static_cast<float>(laid.width);
    float left = r.x + static_cast<float>(edge);
    if (c.align == engine::Align::Center) left = r.x + (r.w - width) / 2;
    if (c.align == engine::Align::Right) left = r.x + r.w - static_cast<float>(edge) - width;
    auto paint = [&](int outline) {
      float x = left;
      for (const Run& run : runs) {
        if (run.utf8.empty()) {
          x += static_cast<float>(run.gap);
          continue;
        }
        if (!run.font) continue;
        const CachedText* body = RunTexture(run, pixels, 0, c.bold, Tone(c.color));
        if (!body) continue;
        const auto advance = static_cast<float>(body->w);
        // Fallback glyphs sit on the main font's baseline; a run with glyphs taller than the
        // font (capitals with accents) comes back taller, grown upward.
        const int grown = std::max(0, body->h - TTF_FontHeight(run.font));
        const float dy = static_cast<float>(ascent - TTF_FontAscent(run.font) - grown);
        if (const CachedText* text =
                outline > 0 ? RunTexture(run, pixels, outline, c.bold, Tone(c.outlineColor))
                            : body) {
          const auto shift = static_cast<float>(outline);  // an outlined glyph grows on all sides
          const SDL_FRect d{std::round(x) - shift, std::round(y + dy) - shift,
                            static_cast<float>(text->w), static_cast<float>(text->h)};
          copy(*text, d, outline > 0 ? c.outlineColor : c.color);
        }
        x += advance;
      }
    };
    if (edge > 0) paint(edge);  // every outline first, so none covers a neighbouring glyph
    paint(0);
    y += static_cast<float>(lineHeight);
  }
}

void Painter::PaintText(const engine::DrawCommand& c, const SDL_FRect& r, float scale) {
  LayText(c, r, scale,
          [this](const CachedText& text, const SDL_FRect& d, const engine::Color& color) {
            if (m_software)
              SDL_SetTextureAlphaMod(text.texture, Byte(color.a));
            else
              Tint(text.texture, color);
            SDL_RenderCopyF(m_renderer, text.texture, nullptr, &d);
          });
}

SDL_Rect Painter::Extent(const engine::DrawCommand& c, float scale, float offsetX, float offsetY) {
  const SDL_FRect r{offsetX + c.rect.x * scale, offsetY + c.rect.y * scale, c.rect.w * scale,
                    c.rect.h * scale};
  float left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
  if (c.kind == engine::DrawCommand::Kind::Box) {
    // The outline's width and the edge's fade around the box, and the shadow dropped below it.
    float grow = 0.5f;
    if (c.outline > 0) grow += std::max(c.outline * scale, 1.0f);
    float spread = grow, drop = 0;
    if (c.shadow) {
      spread += kShadowBlur * scale;
      drop = kShadowDrop * scale;
    }
    left -= spread;
    right += spread;
    top -= std::max(grow, spread - drop);
    bottom += spread + drop;
  } else if (c.kind == engine::DrawCommand::Kind::Text) {
    bool any = false;
    LayText(c, r, scale, [&](const CachedText&, const SDL_FRect& d, const engine::Color&) {
      left = any ? std::min(left, d.x) : d.x;
      top = any ? std::min(top, d.y) : d.y;
      right = any ? std::max(right, d.x + d.w) : d.x + d.w;
      bottom = any ? std::max(bottom, d.y + d.h) : d.y + d.h;
      any = true;
    });
    if (!any) return {0, 0, 0, 0};
  }
  // Whole pixels, with room for a coverage texture's rounding to quarter pixels.
  const int x = static_cast<int>(std::floor(left)) - 2, y = static_cast<int>(std::floor(top)) - 2;
  SDL_Rect extent{x, y, static_cast<int>(std::ceil(right)) + 4 - x,
                  static_cast<int>(std::ceil(bottom)) + 4 - y};
  if (const std::optional<SDL_Rect> clip = Clip(c, scale, offsetX, offsetY, nullptr))
    if (!SDL_IntersectRect(&extent, &*clip, &extent)) return {0, 0, 0, 0};
  return extent;
}

}  // namespace platform
