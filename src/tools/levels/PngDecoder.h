#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// Decodes a PNG file whole, every pixel, the way the game's picture loader will: gives its size,
// or why it is not a picture the game can show (not a PNG, a damaged or cut-short body, a size
// no stage picture has).
class PngDecoder {
 public:
  // Stage pictures are 800x600; anything past this is a fault, not a picture to allocate for.
  static constexpr uint32_t kLargestSide = 8192;

  static std::variant<PngSize, std::string> Decode(const std::filesystem::path& file);
};
