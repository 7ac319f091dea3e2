#pragma once
#include "engine/Color.h"

// The colours of a tile's label and outline: the grey of a piece label that is not selected, the
// edge of a selected one, and the plain grey outline of a tile that no hint has revealed.
namespace tilecolors {

inline constexpr engine::Color kLabelGrey{0.196f, 0.196f, 0.196f, 1};
// The dark edge of a selected tile's white label, which keeps it readable on every fill.
inline constexpr engine::Color kLabelEdge = engine::Color::Rgb255(52, 30, 66, 230);
inline constexpr engine::Color kOutlinePlain{78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1};

}  // namespace tilecolors
