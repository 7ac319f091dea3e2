#pragma once
#include "engine/Color.h"

// The game's palette and sizes on the 1080 x 1920 canvas.
namespace look {

inline constexpr engine::Color kBackgroundTop = engine::Color::Rgb255(255, 236, 214);
inline constexpr engine::Color kBackgroundBottom = engine::Color::Rgb255(255, 196, 178);
inline constexpr engine::Color kInk = engine::Color::Rgb255(64, 44, 84);
inline constexpr engine::Color kDarkInk = engine::Color::Rgb255(38, 24, 52);
inline constexpr engine::Color kCard = engine::Color::Rgb255(255, 255, 255);
inline constexpr engine::Color kFieldBack = engine::Color::Rgb255(255, 250, 244, 235);
inline constexpr engine::Color kAccent = engine::Color::Rgb255(255, 112, 67);
inline constexpr engine::Color kSecondary = engine::Color::Rgb255(140, 122, 170);
// The ground of a line that warns of lost progress.
inline constexpr engine::Color kWarning = engine::Color::Rgb255(176, 40, 56);
inline constexpr engine::Color kButtonInk = engine::Color::Rgb255(255, 255, 255);
inline constexpr engine::Color kDim{0.12f, 0.08f, 0.16f, 0.55f};
inline constexpr engine::Color kPill = engine::Color::Rgb255(255, 255, 255, 200);

inline constexpr float kTileWidth = 190;
inline constexpr float kTileHeight = 120;
inline constexpr float kTileGap = 14;
inline constexpr float kTileRadius = 30;
inline constexpr float kPhotoWidth =
    736;  // with its frame, clear of the progress line and the cards
inline constexpr float kPhotoHeight = 552;
inline constexpr float kCardWidth = 500;
inline constexpr float kCardHeight = 84;
inline constexpr float kLabelOutlineWidth = 4;

}  // namespace look
