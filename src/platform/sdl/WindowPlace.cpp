/*
 * Writes the window's place as two lines of text and reads it back, refusing the whole text if any
 * part is wrong. Parse fills `why` only when it returns none.
 */
#include "platform/sdl/WindowPlace.h"

#include <sstream>

namespace platform {
namespace {

constexpr std::string_view kFirstLine = "pictile-window 1";

}  // namespace

std::optional<WindowPlace> WindowPlace::Parse(std::string_view text, std::string& why) {
  std::istringstream in{std::string(text)};
  std::string first;
  if (!std::getline(in, first) || first != kFirstLine) {
    why = "it is not a window place file";
    return std::nullopt;
  }
  WindowPlace place;
  int full = -1;
  std::string rest;
  // The second read must fail: a sixth word is refused, while trailing blanks such as Format's
  // last newline pass.
  if (!(in >> place.x >> place.y >> place.w >> place.h >> full) || (in >> rest)) {
    why = "it does not hold five whole numbers";
    return std::nullopt;
  }
  const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  // The limits are inclusive: a width of 270 passes, 269 does not.
  if (!within(place.w, kMinWidth, kMaxSide) || !within(place.h, kMinHeight, kMaxSide) ||
      !within(place.x, -kMaxOffset, kMaxOffset) || !within(place.y, -kMaxOffset, kMaxOffset) ||
      !within(full, 0, 1)) {
    why = "its values are out of range";
    return std::nullopt;
  }
  place.fullScreen = full == 1;
  return place;
}

std::string WindowPlace::Format() const {
  return std::string(kFirstLine) + "\n" + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(w) + " " + std::to_string(h) + " " + (fullScreen ? "1" : "0") + "\n";
}

}  // namespace platform
