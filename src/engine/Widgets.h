#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A picture loaded from the assets; empty when there is none.
struct Sprite {
  std::string file;  // path under the asset folder, with its extension
  int width = 0, height = 0;
  bool Empty() const { return file.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

enum class Align { Left, Center, Right };

// Text in the object's rectangle: 16-bit code units, "\n" breaks, optional wrapping.
class Text : public Component {
 public:
  std::u16string text;
  Color color{0, 0, 0, 1};
  float fontSize = 48;  // canvas pixels
  Align align = Align::Center;
  bool wrap = true;
  // A thin edge around the glyphs, at least one window pixel wide, so that a light label reads
  // on a light fill; none while its alpha is zero.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // canvas pixels
};

// A sprite, or a rounded box when there is no sprite, filling the object's rectangle.
class Picture : public Component {
 public:
  Sprite sprite;
  Color color;                          // tint, with alpha
  float cornerRadius = 0;               // for the box
  std::optional<Color> gradientBottom;  // the box fades to this colour downward
  bool shadow = false;                  // a soft shadow under the box or sprite
  bool preserveAspect = false;          // fit the sprite inside the rectangle
};

// Coloured outline around the object's picture, drawn beneath it.
class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 1};
  float width = 6;
};

// Receives taps on its object's rectangle. A tap goes to the topmost active, interactable one.
class Button : public Component {
 public:
  bool interactable = true;
  void AddTapHandler(std::function<void()> handler) { m_handlers.push_back(std::move(handler)); }
  void Tap();

 private:
  std::vector<std::function<void()>> m_handlers;
};

// A progress bar.
class Slider : public Component {
 public:
  float maxValue = 1;
  float value = 0;
  Color background = Color::Rgb255(226, 222, 235);
  Color fill = Color::Rgb255(92, 200, 120);
};

// Lays out its active children in child order on a grid centred in its object.
class GridLayout : public Component {
 public:
  Vec2 cell{100, 100};
  Vec2 spacing{0, 0};
  int columns = 1;
  void Arrange();
};

// Plays one sound asset.
class SoundSource : public Component {
 public:
  std::string clip;  // asset path with extension
  void Play();
};

}  // namespace engine
