#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The size from a PNG file's header, or why the file is not a whole PNG picture: a wrong
// signature, no header chunk, or no end chunk (a file cut short).
std::variant<PngSize, std::string> ReadPngSize(const std::filesystem::path& file);
