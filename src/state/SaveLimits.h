#pragma once
#include <cstddef>

// A save file is a few kilobytes; anything far larger is not one of ours. Every reader of a save
// file or of its JSON form refuses more input than this before reading it, and the writer never
// writes a save file larger than this.
inline constexpr size_t kMaxSaveFileBytes = size_t{16} << 20;
