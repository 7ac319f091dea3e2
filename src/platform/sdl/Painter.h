#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"

namespace platform {

// Paints a draw list with an SDL renderer: rounded boxes and soft shadows from generated
// textures, sprites from the assets, text with SDL_ttf (the game font, and a fallback font for
// what it lacks).
class Painter {
 public:
  using Reader = std::function<std::optional<std::string>(const std::string& file)>;
  Painter(SDL_Renderer* renderer, Reader reader);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Paints the canvas scaled by `scale` with its top-left corner at (offsetX, offsetY).
  void Paint(const engine::DrawList& list, float scale, float offsetX, float offsetY);

 private:
  struct Run {
    TTF_Font* font;
    bool fallback;
    std::string utf8;
  };
  struct CachedText {
    SDL_Texture* texture;
    int w, h;
  };

  void PaintBox(const engine::DrawCommand& c, const SDL_FRect& r, float scale);
  void PaintSprite(const engine::DrawCommand& c, const SDL_FRect& r);
  void PaintText(const engine::DrawCommand& c, const SDL_FRect& r, float scale);
  void NineSlice(SDL_Texture* texture, int corner, const SDL_FRect& r, float radius);
  SDL_Texture* Sprite(const std::string& file);
  TTF_Font* Font(int pixels, bool fallback);
  std::vector<Run> Runs(const std::u16string& text, int pixels);
  int Width(const std::vector<Run>& runs);
  const CachedText* RunTexture(const Run& run, int pixels);
  std::vector<std::u16string> Lines(const engine::DrawCommand& c, int pixels, float width);

  SDL_Renderer* m_renderer;
  Reader m_reader;
  SDL_Texture* m_box = nullptr;
  SDL_Texture* m_shadow = nullptr;
  std::unordered_map<std::string, SDL_Texture*> m_sprites;
  // Fonts by pixel size, the most recently used last; TTF reads the shared file bytes while open.
  std::list<std::pair<std::pair<int, bool>, TTF_Font*>> m_fonts;
  std::map<bool, std::optional<std::string>> m_fontFiles;
  std::list<std::string> m_spriteOrder;  // oldest first, to bound the sprite cache
  std::unordered_map<std::string, CachedText> m_texts;
  std::list<std::string> m_textOrder;  // oldest first, to bound the cache
};

}  // namespace platform
