#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Align.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

// Text in the object's rectangle: 16-bit code units, "\n" breaks, optional wrapping.
class Text final : public Component {
 public:
  std::u16string text;
  Color color{0, 0, 0, 1};
  float fontSize = 48;  // canvas pixels
  Align align = Align::Center;
  bool wrap = true;
  bool balance = false;  // wrapped lines evened out, as for a heading or a slogan
  bool bold = false;     // heavier than the font's own weight
  float blankWidth = 1;  // a blank's width, as a share of the font's: below 1 for spaced letters
  // A thin edge around the glyphs, at least one window pixel wide, so that a light label reads
  // on a light fill; none while its alpha is zero.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // canvas pixels

  // The text in quotes; nothing when it is empty.
  std::string DumpText() const override;

 protected:
  void Draw(DrawContext& context) const override;
};

// A sprite, or a rounded box when there is no sprite, filling the object's rectangle.
class Picture final : public Component {
 public:
  Sprite sprite;
  Color color;                          // tint, with alpha
  float cornerRadius = 0;               // for the box
  std::optional<Color> gradientBottom;  // the box fades to this colour downward
  bool shadow = false;                  // a soft shadow under the box or sprite
  bool preserveAspect = false;          // fit the sprite inside the rectangle
  bool backdrop = false;                // a box carried out to the window's edges (DrawCommand)

 protected:
  void Draw(DrawContext& context) const override;
  bool CatchesPointer() const override { return true; }
};

// Coloured outline around the object's picture, drawn beneath it by the picture.
class Outline final : public Component {
 public:
  Color effectColor{0, 0, 0, 1};
  float width = 6;
};

// Receives taps on its object's rectangle. A press goes to the first button on the topmost object
// under it or above that object, and taps it when it is released over the same button. While a
// press that will tap it is held over it, the button and what lies on it are drawn darker and a
// little smaller.
class Button final : public Component {
 public:
  static constexpr float kHeldScale = 0.95f;
  static constexpr float kHeldShade = 0.85f;  // colours are multiplied by it

  bool interactable = true;
  bool focusable = true;  // Tab may move the keyboard's focus to it
  void AddTapHandler(std::function<void()> handler) { m_handlers.push_back(std::move(handler)); }
  void Tap();
  bool Held() const { return m_holds > 0; }
  // "[taps]" when a tap at the object's centre reaches this button, else "[no taps]".
  std::string DumpText() const override;

 protected:
  bool CatchesPointer() const override { return true; }

 private:
  friend class PointerRouter;
  std::vector<std::function<void()>> m_handlers;
  int m_holds = 0;  // presses held over it, one a pointer
};

// A progress bar.
class Slider final : public Component {
 public:
  float maxValue = 1;
  float value = 0;
  Color background = Color::Rgb255(226, 222, 235);
  Color fill = Color::Rgb255(92, 200, 120);

 protected:
  void Draw(DrawContext& context) const override;
};

// Lays out its active children in child order on a grid centred in its object. With a glide,
// a child whose cell changes eases there from where it is drawn, so that it is also caught there;
// a child shown for the first time takes its cell at once.
class GridLayout final : public Component {
 public:
  Vec2 cell{100, 100};
  Vec2 spacing{0, 0};
  int columns = 1;
  float glideSeconds = 0;

 protected:
  void Layout() override;

 private:
  struct Glide {
    Handle child;
    Vec2 from, to;
    double start = 0;
  };
  // Places a child in its cell, or on its way there.
  void Place(Object& child, Vec2 target, double now);

  // The rows that the nearest clipping rectangle around the grid shows, with one row to spare
  // on each side; all of them when nothing clips it.
  std::pair<int, int> RowsInView(int rows, float height) const;

  // The active children by child index, gathered again when the children or the grid change.
  std::vector<size_t> m_shown;
  uint64_t m_version = 0;
  Vec2 m_cell, m_spacing;
  int m_columns = 0;
  bool m_gathered = false;
  std::vector<Glide> m_glides;  // for the children shown, while a glide is set
};

// Plays one sound asset.
class SoundSource final : public Component {
 public:
  std::string clip;  // asset path with extension
  void Play();
};

}  // namespace engine
