#pragma once
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/DrawList.h"
#include "platform/paint/Painter.h"

namespace platform {

// Paints whole frames into a renderer's output: the bars beside and beyond the canvas, then the
// canvas. Two textures of the output's size keep what was painted: the leading commands a frame
// shares with the frame before it, and the whole frame painted last. Where only a few commands
// change (tiles gliding over a still screen), only the rectangles they painted on and paint on
// now are painted again in the whole frame, from the leading commands' texture, with the later
// commands that reach them; where much changes, a frame is the leading commands' texture and the
// rest painted over it. Where the renderer has no such textures every frame is painted whole.
class FramePainter {
 public:
  FramePainter(SDL_Renderer* renderer, Painter& painter);
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // Whether the frame is the one painted last.
  bool Same(const engine::DrawList& frame) const { return frame == m_last; }
  // Paints the canvas scaled by `scale` with its top-left corner at (offsetX, offsetY).
  void Paint(const engine::DrawList& frame, float scale, float offsetX, float offsetY);
  // The kept textures' pixels are gone (a renderer's device was reset): painted afresh next time.
  void Forget();

 private:
  struct Placement {
    int w = 0, h = 0;
    float scale = 0, offsetX = 0, offsetY = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
  };
  // Finds the rectangles of the canvas that differ from the frame painted last, in m_damage, and
  // each command's extent in m_nextReach; false where the change reaches beyond the canvas or
  // over much of it.
  bool FindDamage(const engine::DrawList& frame, size_t still, const Placement& at,
                  const SDL_Rect& canvas);
  // The extent of the last frame's command i, worked out where it was not yet.
  const SDL_Rect& LastReach(size_t i, const Placement& at);
  // Keeps the frame's first `still` commands, or fewer that stayed the same, painted in
  // m_kept; false where there is no such texture.
  bool Keep(std::span<const engine::DrawCommand> all, size_t still, const Placement& at);
  // Paints the damaged rectangles of the whole frame kept in m_whole again.
  void Repair(std::span<const engine::DrawCommand> all, const Placement& at);
  // Paints commands of a frame, over what is there unless `clear`.
  void PaintPart(std::span<const engine::DrawCommand> part, const Placement& at, bool clear);
  // A texture of the output's size, made anew when the size changed; null when there is none.
  SDL_Texture* Target(SDL_Texture*& texture, const Placement& at);
  static SDL_Rect Canvas(const Placement& at);

  SDL_Renderer* m_renderer;
  Painter& m_painter;
  engine::DrawList m_last;
  Placement m_lastAt;
  // Where each command of m_last paints at m_lastAt (w < 0 where not worked out yet), and the
  // same for the frame being painted.
  std::vector<SDL_Rect> m_reach, m_nextReach;
  std::vector<SDL_Rect> m_damage;  // disjoint rectangles of the canvas
  SDL_Texture* m_kept = nullptr;
  size_t m_keptCount = 0;  // the leading commands painted in m_kept
  Placement m_keptAt;
  SDL_Texture* m_whole = nullptr;
  bool m_wholeKept = false;  // m_whole holds m_last at m_lastAt
  bool m_targets;            // the renderer paints into textures
  bool m_leftOut = false;    // the frame being painted left out a picture still decoding
};

}  // namespace platform
