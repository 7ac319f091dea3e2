#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Align.h"
#include "engine/Color.h"
#include "engine/Math.h"

namespace engine {

// What one frame draws, in canvas pixels, back to front. The back end paints it.
struct DrawCommand {
  enum class Kind { Box, Sprite, Text };
  Kind kind = Kind::Box;
  Rect rect;
  Color color;
  std::optional<Rect> clip;  // drawn only inside this rectangle
  // Box: a rounded box, optionally fading to colorBottom, optionally with a soft shadow.
  float radius = 0;
  bool gradient = false;
  Color colorBottom;
  bool shadow = false;
  // Box: the screen's backdrop, which a wider or taller window carries out to its edges beside
  // the canvas (its end colours beyond a gradient's ends).
  bool backdrop = false;
  // Box: when above zero, the command is an outline this wide around rect (drawn at least one
  // window pixel wide), to be covered by the box itself. Text: the glyphs' outline width.
  float outline = 0;
  Color outlineColor;  // Text
  // Sprite
  std::string file;
  // Text
  std::u16string text;
  float fontSize = 0;
  Align align = Align::Center;
  bool wrap = false;
  bool balance = false;  // wrapped lines evened out, the same count of lines, as for a heading
  bool bold = false;     // heavier than the font's own weight
  float blankWidth = 1;  // a blank's width, as a share of the font's

  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine
