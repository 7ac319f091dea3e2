#pragma once
#include <SDL.h>

#include <span>

#include "engine/DrawList.h"
#include "platform/paint/Painter.h"

namespace platform {

// Paints whole frames into a renderer's output: the bars beside and beyond the canvas, then the
// canvas. The leading commands a frame shares with the frame painted before it are kept painted
// in a texture of the output's size, so while only the later commands change (tiles gliding over
// a still screen) a frame is that texture and the rest painted over it. Where the renderer has no
// such textures every frame is painted whole.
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
  // The kept texture's pixels are gone (a renderer's device was reset): painted afresh next time.
  void Forget();

 private:
  struct Placement {
    int w = 0, h = 0;
    float scale = 0, offsetX = 0, offsetY = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
  };
  // Paints commands of a frame, over what is there unless `clear`.
  void PaintPart(std::span<const engine::DrawCommand> part, const Placement& at, bool clear);
  // The texture, of the output's size, made anew when the size changed; null when there is none.
  SDL_Texture* Target(const Placement& at);

  SDL_Renderer* m_renderer;
  Painter& m_painter;
  engine::DrawList m_last;
  SDL_Texture* m_kept = nullptr;
  size_t m_keptCount = 0;  // the leading commands painted in m_kept
  Placement m_keptAt;
  bool m_targets;  // the renderer paints into textures
};

}  // namespace platform
