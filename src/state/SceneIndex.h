#pragma once

// The game's four screens, by the index they are loaded with.
inline constexpr int kLanguageScene = 0;
inline constexpr int kStartScene = 1;
inline constexpr int kLevelSelectScene = 2;
inline constexpr int kPlayScene = 3;
