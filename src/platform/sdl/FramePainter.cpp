#include "platform/sdl/FramePainter.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"

namespace platform {

FramePainter::FramePainter(SDL_Renderer* renderer, Painter& painter)
    : m_renderer(renderer), m_painter(painter), m_targets(SDL_RenderTargetSupported(renderer)) {}

FramePainter::~FramePainter() {
  if (m_kept) SDL_DestroyTexture(m_kept);
}

void FramePainter::Forget() {
  m_keptCount = 0;
  m_last.clear();
}

void FramePainter::Paint(const engine::DrawList& frame, float scale, float offsetX, float offsetY) {
  Placement at{0, 0, scale, offsetX, offsetY};
  SDL_GetRendererOutputSize(m_renderer, &at.w, &at.h);
  const auto still = static_cast<size_t>(
      std::mismatch(frame.begin(), frame.end(), m_last.begin(), m_last.end()).first -
      frame.begin());
  m_last = frame;
  const std::span<const engine::DrawCommand> all(frame);
  if (still != m_keptCount || at != m_keptAt) {
    m_keptCount = 0;
    SDL_Texture* target = still > 0 ? Target(at) : nullptr;
    if (target && SDL_SetRenderTarget(m_renderer, target) == 0) {
      PaintPart(all.first(still), at, true);
      SDL_SetRenderTarget(m_renderer, nullptr);
      // A picture left out would stay out of every frame painted over the kept part.
      m_keptCount = m_painter.PicturesLeftOut() ? 0 : still;
      m_keptAt = at;
    }
  }
  if (m_keptCount == 0) {
    PaintPart(all, at, true);
    return;
  }
  // The kept picture is opaque (a cleared output under everything), so it is copied as it is.
  SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
  PaintPart(all.subspan(m_keptCount), at, false);
}

void FramePainter::PaintPart(std::span<const engine::DrawCommand> part, const Placement& at,
                             bool clear) {
  if (clear) {
    SDL_SetRenderDrawColor(m_renderer, 24, 18, 38, 255);  // bars where no backdrop reaches
    SDL_RenderClear(m_renderer);
  }
  const SDL_Rect canvas{static_cast<int>(at.offsetX), static_cast<int>(at.offsetY),
                        static_cast<int>(engine::kCanvasWidth * at.scale + 0.5f),
                        static_cast<int>(engine::kCanvasHeight * at.scale + 0.5f)};
  m_painter.PaintBackdrops(part, at.scale, at.offsetY, canvas, at.w, at.h);
  SDL_RenderSetClipRect(m_renderer, &canvas);
  m_painter.Paint(part, at.scale, at.offsetX, at.offsetY);
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

SDL_Texture* FramePainter::Target(const Placement& at) {
  if (!m_targets) return nullptr;
  int w = 0, h = 0;
  if (m_kept &&
      (SDL_QueryTexture(m_kept, nullptr, nullptr, &w, &h) != 0 || w != at.w || h != at.h)) {
    SDL_DestroyTexture(m_kept);
    m_kept = nullptr;
  }
  if (m_kept) return m_kept;
  // Software blending rounds by the layout, so there it is the window's own.
  SDL_RendererInfo info{};
  SDL_Window* window = SDL_RenderGetWindow(m_renderer);
  const bool software =
      SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software && window && SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_UNKNOWN)
    m_kept = SDL_CreateTexture(m_renderer, SDL_GetWindowPixelFormat(window),
                               SDL_TEXTUREACCESS_TARGET, at.w, at.h);
  if (!m_kept)
    m_kept = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, at.w,
                               at.h);
  if (!m_kept) {
    engine::Log::Info(std::string("every frame is painted whole: ") + SDL_GetError());
    m_targets = false;
    return nullptr;
  }
  SDL_SetTextureBlendMode(m_kept, SDL_BLENDMODE_NONE);
  return m_kept;
}

}  // namespace platform
