#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the window was when the game last quit: in desktop points, while it was not full screen,
// the corner of its frame (a new window's frame opens there) and the size inside the frame; and
// whether it was full screen. Kept in a small text file of its own,
// beside the save file: a first line "pictile-window 1", then "X Y W H F".
struct WindowPlace {
  static constexpr int kMinWidth = 270, kMinHeight = 480, kMaxSide = 16384, kMaxOffset = 65536;
  int x = 0, y = 0, w = 0, h = 0;
  bool fullScreen = false;

  // None, with the reason in `why`, for anything but such a file with values in range.
  static std::optional<WindowPlace> Parse(std::string_view text, std::string& why);
  std::string Format() const;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

}  // namespace platform
