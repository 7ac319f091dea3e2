#pragma once
#include "engine/Color.h"

// The game's palette and sizes on the 1080 x 1920 canvas.
namespace look {

inline constexpr engine::Color kBackgroundTop = engine::Color::Rgb255(255, 236, 214);
inline constexpr engine::Color kBackgroundBottom = engine::Color::Rgb255(255, 196, 178);
inline constexpr engine::Color kInk = engine::Color::Rgb255(64, 44, 84);
inline constexpr engine::Color kCard = engine::Color::Rgb255(255, 255, 255);
inline constexpr engine::Color kFieldBack = engine::Color::Rgb255(255, 250, 244, 235);
inline constexpr engine::Color kAccent = engine::Color::Rgb255(255, 112, 67);
inline constexpr engine::Color kOutlinePlain{78 / 255.0f, 78 / 255.0f, 78 / 255.0f, 1};

inline constexpr float kTileWidth = 190;
inline constexpr float kTileHeight = 120;
inline constexpr float kTileGap = 14;
inline constexpr float kTileRadius = 30;
inline constexpr float kLabelOutlineWidth = 4;

}  // namespace look
