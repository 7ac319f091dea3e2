#pragma once

namespace engine {

// Horizontal placement of text lines in their rectangle.
enum class Align { Left, Center, Right };

}  // namespace engine
