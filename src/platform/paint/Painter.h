#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <future>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/DrawList.h"
#include "platform/paint/LruCache.h"

namespace platform {

// Paints a draw list with an SDL renderer: rounded boxes and soft shadows as triangle meshes (on
// SDL's software renderer, which puts geometry on whole pixels, as coverage textures),
// PNG sprites from the assets, text with SDL_ttf (the game font, and a fallback font for what it
// lacks). The whole canvas scales as one picture; only edges and outlines keep a least width in
// window pixels.
class Painter {
 public:
  using Reader = std::function<std::optional<std::string>(const std::string& file)>;
  Painter(SDL_Renderer* renderer, Reader reader);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Paints the canvas scaled by `scale` with its top-left corner at (offsetX, offsetY). Given
  // each command's Extent, only the commands that reach the renderer's clip are painted.
  void Paint(std::span<const engine::DrawCommand> list, float scale, float offsetX, float offsetY,
             std::span<const SDL_Rect> reach = {});
  // The window rectangle a command can paint on at that placement, within its clip: every pixel
  // it changes lies inside, with a little to spare. Empty when it paints nothing.
  SDL_Rect Extent(const engine::DrawCommand& c, float scale, float offsetX, float offsetY);
  // Whether a frame waits for its pictures to be decoded (it does unless told otherwise). One that
  // does not leaves out those still decoding, which the next frame that shows them paints.
  void WaitForPictures(bool wait);
  // Whether the last Paint left out a picture still decoding.
  bool PicturesLeftOut() const;
  // Paints the list's backdrops, in order, carried out to the edges of the output of `width` by
  // `height` pixels: in the bars beside and beyond `canvas`, whose inside Paint covers.
  void PaintBackdrops(std::span<const engine::DrawCommand> list, float scale, float offsetY,
                      const SDL_Rect& canvas, int width, int height);
  // The canvas rectangle a box paints on, its shadow included (its outline is thinner than the
  // shadow's reach).
  static engine::Rect Reach(const engine::DrawCommand& box);
  // The font size, in window pixels, a text is painted at on that scale: its own, or smaller
  // where it shrinks to fit its box.
  int TextPixels(const engine::DrawCommand& text, float scale);
  // The lines a text is painted in on that scale.
  std::vector<std::u16string> TextLines(const engine::DrawCommand& text, float scale);

 private:
  struct Run {
    TTF_Font* font;
    bool fallback;
    std::string utf8;  // empty for a narrowed blank, which only advances by `gap`
    int gap = 0;
  };
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
  };
  // A band of a box's mesh: the box's edge moved outward by `offset` window pixels (inward when
  // negative), where the colour's alpha is multiplied by `alpha`.
  struct Ring {
    float offset, alpha;
  };
  using FontKey = std::tuple<int, bool, int, bool>;  // pixels, fallback, outline pixels, bold

  // The window rectangle a command is clipped to, empty when it shows nothing there; none when
  // nothing clips it.
  static std::optional<SDL_Rect> Clip(const engine::DrawCommand& c, float scale, float offsetX,
                                      float offsetY, const SDL_Rect* outer);
  // Starts decoding the shown pictures the frame needs that are not loaded yet, each on a thread
  // of its own, so a screen that opens with several photos waits for the slowest rather than for
  // all, and a frame that does not wait is shown without them.
  void DecodeAhead(std::span<const engine::DrawCommand* const> list, float scale, float offsetX,
                   float offsetY, const SDL_Rect* outer);
  void PaintBox(const engine::DrawCommand& c, SDL_FRect r, float scale);
  void FillRounded(const SDL_FRect& r, float radius, const engine::Color& color,
                   std::span<const Ring> rings);
  void MeshRounded(const SDL_FRect& r, float radius, const engine::Color& color,
                   std::span<const Ring> rings);
  void CopyRounded(const SDL_FRect& r, float radius, const engine::Color& color,
                   std::span<const Ring> rings);
  void PaintSprite(const engine::DrawCommand& c, const SDL_FRect& r);
  void PaintText(const engine::DrawCommand& c, const SDL_FRect& r, float scale);
  // Lays a text out as PaintText paints it: calls `copy(glyphs, where, colour)` for each copy of
  // a run's glyphs, outlines first.
  template <class Copy>
  void LayText(const engine::DrawCommand& c, const SDL_FRect& r, float scale, Copy&& copy);
  // A text's outline and the width left inside it, in window pixels.
  static int Edge(const engine::DrawCommand& text, float scale);
  static float Room(const engine::DrawCommand& text, float scale);
  // A line of a fitted text cut into runs of one font each, and its width. The runs' fonts are
  // looked up again before each use: the fonts' cache may have closed them since.
  struct Laid {
    std::vector<Run> runs;
    int width = 0;
  };
  struct Fitted {
    int pixels = 0;
    std::vector<std::u16string> lines;
    std::vector<Laid> laid;  // made when the text is first laid out
  };
  // The size a text shrinks to within `room` window pixels and its lines at that size, as the
  // cache keeps them.
  Fitted& FitText(const engine::DrawCommand& c, float room, float scale);
  // FitText without the cache.
  std::pair<int, std::vector<std::u16string>> Fit(const engine::DrawCommand& c, float room,
                                                  float scale);
  SDL_Texture* Sprite(const std::string& file);
  // A picture scaled to w by h pixels, for the software renderer; null when it cannot be made.
  SDL_Texture* Scaled(const std::string& file, SDL_Texture* texture, int w, int h);
  TTF_Font* Font(int pixels, bool fallback, int outline = 0, bool bold = false);
  // The text cut into runs of one font each, in the command's weight and blank width.
  std::vector<Run> Runs(const std::u16string& text, int pixels, const engine::DrawCommand& c);
  int Width(const std::vector<Run>& runs);
  int Widest(const std::vector<std::u16string>& lines, int pixels, const engine::DrawCommand& c);
  // The colour a text's glyphs are rendered in: its own on the software renderer, where copies
  // are not tinted, white elsewhere.
  SDL_Color Tone(const engine::Color& color) const;
  // A run's glyphs in `tone` (white where copies are tinted).
  const CachedText* RunTexture(const Run& run, int pixels, int outline, bool bold, SDL_Color tone);
  std::vector<std::u16string> Lines(const engine::DrawCommand& c, int pixels, float width);

  SDL_Renderer* m_renderer;
  Reader m_reader;
  bool m_software = false;
  std::vector<SDL_Vertex> m_vertices;  // the mesh being built, kept to spare allocations
  std::vector<int> m_indices;
  // A coverage texture's distances and colours by column, kept likewise.
  std::vector<float> m_columns;
  std::vector<Uint32> m_columnShades;
  std::vector<const engine::DrawCommand*> m_shown;  // the commands being painted, likewise
  // TTF reads the shared file bytes while a font is open, so the bytes outlive the fonts.
  std::map<bool, std::optional<std::string>> m_fontFiles;
  LruCache<std::string, SDL_Texture*> m_sprites;
  LruCache<std::string, SDL_Texture*> m_scaled;  // the software renderer's, by size and file
  std::map<std::string, std::future<SDL_Surface*>> m_decoding;  // pictures decoded ahead
  bool m_waitForPictures = true;
  bool m_picturesLeftOut = false;
  LruCache<std::string, SDL_Texture*> m_boxes;  // the software renderer's boxes, by size and phase
  LruCache<FontKey, TTF_Font*> m_fonts;
  LruCache<std::string, CachedText> m_texts;
  // How each text was fitted (its size in pixels and its lines) and laid out, by everything the
  // fit reads: measuring the text again at every frame is most of what painting a text costs.
  LruCache<std::string, Fitted> m_fits;
};

}  // namespace platform
