/*
 * Paints frames by reusing pixels of earlier ones. Paint counts the leading commands equal to the
 * last frame's, and FindDamage gathers the rectangles that changed. If those are few, the
 * whole-frame texture is brought up to date and copied to the output; otherwise the frame is built
 * on the output over the kept leading commands. m_last, m_lastAt and m_reach describe one and the
 * same frame, so Paint replaces them together at its end.
 */
#include "platform/sdl/FramePainter.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"

namespace platform {
namespace {

// A negative width marks an extent not worked out yet; an extent of zero size still counts as
// known.
constexpr SDL_Rect kUnknown{0, 0, -1, -1};

bool Known(const SDL_Rect& r) {
  return r.w >= 0;
}

bool IsBackdrop(const engine::DrawCommand& c) {
  return c.kind == engine::DrawCommand::Kind::Box && c.backdrop;
}

// Adds a rectangle of the canvas to disjoint ones, merged with those it overlaps into their
// bounds; returns their area.
long long AddDamage(std::vector<SDL_Rect>& damage, SDL_Rect r, const SDL_Rect& canvas) {
  if (SDL_IntersectRect(&r, &canvas, &r)) {
    for (size_t i = 0; i < damage.size();) {
      if (SDL_HasIntersection(&damage[i], &r)) {
        SDL_UnionRect(&damage[i], &r, &r);
        damage[i] = damage.back();
        damage.pop_back();
        // The bounds may now overlap a rectangle already passed, so the search starts again. With
        // A at x 0-10, y 0-10 and B at x 5-30, y 20-30, adding x 25-35, y 5-25 misses A, merges
        // with B into x 5-35, y 5-30, and that overlaps A.
        i = 0;
      } else {
        ++i;
      }
    }
    damage.push_back(r);
  }
  long long area = 0;
  for (const SDL_Rect& d : damage) area += static_cast<long long>(d.w) * d.h;
  return area;
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, Painter& painter)
    : m_renderer(renderer), m_painter(painter), m_targets(SDL_RenderTargetSupported(renderer)) {}

FramePainter::~FramePainter() {
  if (m_kept) SDL_DestroyTexture(m_kept);
  if (m_whole) SDL_DestroyTexture(m_whole);
}

// The textures stay allocated; only the claims about their contents go. With m_last empty,
// FindDamage refuses the next frame, so it is painted from nothing.
void FramePainter::Forget() {
  m_keptCount = 0;
  m_wholeKept = false;
  m_last.clear();
  m_reach.clear();
}

void FramePainter::Paint(const engine::DrawList& frame, float scale, float offsetX, float offsetY) {
  Placement at{0, 0, scale, offsetX, offsetY};
  SDL_GetRendererOutputSize(m_renderer, &at.w, &at.h);
  m_leftOut = false;
  // The number of leading commands alike in both frames: A B C D followed by A B X D gives 2.
  const auto still = static_cast<size_t>(
      std::mismatch(frame.begin(), frame.end(), m_last.begin(), m_last.end()).first -
      frame.begin());
  if (still < m_keptCount || at != m_keptAt) m_keptCount = 0;  // the kept commands changed
  const std::span<const engine::DrawCommand> all(frame);
  const bool few = m_targets && FindDamage(frame, still, at, Canvas(at));
  // A resized output makes a new, empty texture here only after m_wholeKept was cleared:
  // FindDamage refuses the first frame at a new placement, and the other branch below resets the
  // flag.
  SDL_Texture* whole = few ? Target(m_whole, at) : nullptr;
  // Keep switches the render target and sets it back to the output, so it has to run before the
  // whole-frame texture becomes the target.
  if (whole && Keep(all, still, at)) {
    SDL_SetRenderTarget(m_renderer, whole);
    // Only a texture that already holds the last frame can be repaired; the first frame with few
    // changes fills it completely.
    if (m_wholeKept) {
      Repair(all, at);
    } else if (m_keptCount > 0) {
      SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
      PaintPart(all.subspan(m_keptCount), at, false);
    } else {
      PaintPart(all, at, true);
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, whole, nullptr, nullptr);
    m_wholeKept = true;
  } else {
    // Much changed: the kept leading commands, as long a run as stayed the same, and the rest.
    m_wholeKept = false;
    if (still != m_keptCount) {
      // Keep leaves a non-empty run as it is, so the count is zeroed to have the longer run
      // painted.
      m_keptCount = 0;
      Keep(all, still, at);
    }
    if (m_keptCount > 0) {
      // The kept picture is opaque (a cleared output under everything), so it is copied as it is.
      SDL_RenderCopy(m_renderer, m_kept, nullptr, nullptr);
      PaintPart(all.subspan(m_keptCount), at, false);
    } else {
      PaintPart(all, at, true);
    }
  }
  if (m_leftOut) {
    // A picture still decoding would stay out of every frame painted over what is kept.
    m_keptCount = 0;
    m_wholeKept = false;
  }
  m_last = frame;
  m_lastAt = at;
  m_reach.swap(m_nextReach);
}

bool FramePainter::FindDamage(const engine::DrawList& frame, size_t still, const Placement& at,
                              const SDL_Rect& canvas) {
  m_damage.clear();
  // Filled before any early return, so that Paint swaps in one entry per command even when nothing
  // was compared.
  m_nextReach.assign(frame.size(), kUnknown);
  if (at != m_lastAt || m_reach.size() != m_last.size() || m_last.empty()) return false;
  const size_t oldSize = m_last.size(), newSize = frame.size();
  size_t same = 0;  // commands alike at the ends of both
  // Taking `still` off the limit keeps a command from counting at both ends. A A followed by A A A
  // has still = 2 and same = 0, so the third A is seen as new.
  while (same < std::min(oldSize, newSize) - still &&
         frame[newSize - 1 - same] == m_last[oldSize - 1 - same])
    ++same;
  std::copy_n(m_reach.begin(), still, m_nextReach.begin());
  std::copy_n(m_reach.end() - static_cast<std::ptrdiff_t>(same), same,
              m_nextReach.end() - static_cast<std::ptrdiff_t>(same));
  // Past half the canvas, painting again what changed is no cheaper than the rest of the frame.
  const long long most = static_cast<long long>(canvas.w) * canvas.h / 2;
  auto add = [&](const SDL_Rect& r) { return AddDamage(m_damage, r, canvas) <= most; };
  auto now = [&](size_t i) {
    return m_nextReach[i] = m_painter.Extent(frame[i], at.scale, at.offsetX, at.offsetY);
  };
  // A backdrop reaches beyond the canvas, so one that changed changes the whole output.
  const size_t oldEnd = oldSize - same, newEnd = newSize - same;
  // With equal counts, commands pair up by index and the unchanged ones in between are skipped. If
  // 3 and 7 of 10 changed, indices 3 to 7 are visited and 4 to 6 add no damage.
  if (oldEnd == newEnd) {
    for (size_t i = still; i < newEnd; ++i) {
      if (frame[i] == m_last[i]) {
        m_nextReach[i] = m_reach[i];
        continue;
      }
      // Both places are damaged: the old one must be uncovered and the new one drawn.
      if (IsBackdrop(frame[i]) || IsBackdrop(m_last[i]) || !add(LastReach(i, at)) || !add(now(i)))
        return false;
    }
    return true;
  }
  // With a command added or removed the indices no longer pair up, so everything between the like
  // ends counts, old and new.
  for (size_t i = still; i < oldEnd; ++i)
    if (IsBackdrop(m_last[i]) || !add(LastReach(i, at))) return false;
  for (size_t i = still; i < newEnd; ++i)
    if (IsBackdrop(frame[i]) || !add(now(i))) return false;
  return true;
}

const SDL_Rect& FramePainter::LastReach(size_t i, const Placement& at) {
  if (!Known(m_reach[i]))
    m_reach[i] = m_painter.Extent(m_last[i], at.scale, at.offsetX, at.offsetY);
  return m_reach[i];
}

bool FramePainter::Keep(std::span<const engine::DrawCommand> all, size_t still,
                        const Placement& at) {
  // Having nothing to keep is no failure. A run shorter than `still` is good enough too, as Paint
  // has already dropped one whose commands or placement changed.
  if (m_keptCount > 0 || still == 0) return true;
  SDL_Texture* kept = Target(m_kept, at);
  if (!kept || SDL_SetRenderTarget(m_renderer, kept) != 0) return false;
  PaintPart(all.first(still), at, true);
  SDL_SetRenderTarget(m_renderer, nullptr);
  m_keptCount = still;
  m_keptAt = at;
  return true;
}

void FramePainter::Repair(std::span<const engine::DrawCommand> all, const Placement& at) {
  // FindDamage works out extents only for changed commands, but an unchanged one may also reach
  // into a damaged rectangle and has to be painted there again.
  for (size_t i = m_keptCount; i < all.size(); ++i)
    if (!Known(m_nextReach[i]))
      m_nextReach[i] = m_painter.Extent(all[i], at.scale, at.offsetX, at.offsetY);
  const std::span<const engine::DrawCommand> rest = all.subspan(m_keptCount);
  const std::span<const SDL_Rect> reach =
      std::span<const SDL_Rect>(m_nextReach).subspan(m_keptCount);
  // Each rectangle starts from a base without the later commands, so translucent ones do not blend
  // over their own old pixels.
  for (const SDL_Rect& d : m_damage) {
    // Under the later commands, the kept ones as they are, or the output cleared.
    SDL_RenderSetClipRect(m_renderer, &d);
    if (m_keptCount > 0) {
      SDL_RenderCopy(m_renderer, m_kept, &d, &d);
    } else {
      SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
      // The same colour as PaintPart clears with, so a repaired rectangle matches a frame painted
      // whole.
      SDL_SetRenderDrawColor(m_renderer, 24, 18, 38, 255);
      SDL_RenderFillRect(m_renderer, &d);
    }
    m_painter.Paint(rest, at.scale, at.offsetX, at.offsetY, reach);
    m_leftOut = m_leftOut || m_painter.PicturesLeftOut();
  }
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

SDL_Rect FramePainter::Canvas(const Placement& at) {
  // The corner is truncated and the size rounded: an offset of 12.7 becomes 12, a side of 100.6
  // becomes 101.
  return {static_cast<int>(at.offsetX), static_cast<int>(at.offsetY),
          static_cast<int>(engine::kCanvasWidth * at.scale + 0.5f),
          static_cast<int>(engine::kCanvasHeight * at.scale + 0.5f)};
}

void FramePainter::PaintPart(std::span<const engine::DrawCommand> part, const Placement& at,
                             bool clear) {
  if (clear) {
    SDL_SetRenderDrawColor(m_renderer, 24, 18, 38, 255);  // bars where no backdrop reaches
    SDL_RenderClear(m_renderer);
  }
  const SDL_Rect canvas = Canvas(at);
  // Backdrops reach past the canvas into the bars, so they are painted before the clip is set.
  m_painter.PaintBackdrops(part, at.scale, at.offsetY, canvas, at.w, at.h);
  SDL_RenderSetClipRect(m_renderer, &canvas);
  m_painter.Paint(part, at.scale, at.offsetX, at.offsetY);
  m_leftOut = m_leftOut || m_painter.PicturesLeftOut();
  SDL_RenderSetClipRect(m_renderer, nullptr);
}

SDL_Texture* FramePainter::Target(SDL_Texture*& texture, const Placement& at) {
  if (!m_targets) return nullptr;
  int w = 0, h = 0;
  if (texture &&
      (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != at.w || h != at.h)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (texture) return texture;
  // Software blending rounds by the layout, so there it is the window's own.
  SDL_RendererInfo info{};
  SDL_Window* window = SDL_RenderGetWindow(m_renderer);
  const bool software =
      SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software && window && SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_UNKNOWN)
    texture = SDL_CreateTexture(m_renderer, SDL_GetWindowPixelFormat(window),
                                SDL_TEXTUREACCESS_TARGET, at.w, at.h);
  if (!texture)
    texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                at.w, at.h);
  if (!texture) {
    engine::Log::Info(std::string("every frame is painted whole: ") + SDL_GetError());
    // No further attempt is made: from now on Target returns at once and Paint skips FindDamage,
    // so the message is logged once.
    m_targets = false;
    return nullptr;
  }
  // Copies out of these textures replace what is there instead of blending with it.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace platform
