#pragma once
#include "engine/Color.h"

// The colours the play loop and the hints give a tile back: the grey of a piece label that is
// not selected, and the plain grey outline of a tile that no hint has revealed.
namespace tilecolors {

inline constexpr engine::Color kLabelGrey{0.196f, 0.196f, 0.196f, 1};
inline constexpr engine::Color kOutlinePlain{78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1};

}  // namespace tilecolors
