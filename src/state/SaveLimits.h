#pragma once
#include <cstddef>

// A save file is a few kilobytes; anything far larger is not one of ours. A reader of a save
// file refuses more input than this before reading it.
inline constexpr size_t kMaxSaveFileBytes = size_t{16} << 20;
