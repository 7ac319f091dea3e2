/*
 * Takes a PNG's size from its first 29 bytes and compares its last 12 with the end chunk, without
 * decoding or looking at what lies between.
 */
#include "tools/levels/PngSize.h"

#include <array>
#include <cstring>
#include <fstream>

namespace {

// Bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800. Widening before the shift keeps a high first byte out
// of a signed int's sign bit.
uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

}  // namespace

std::variant<PngSize, std::string> ReadPngSize(const std::filesystem::path& file) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Length 0, "IEND" and its fixed CRC: the last 12 bytes of every whole PNG file.
  static constexpr unsigned char kEnd[12] = {0,   0,   0,    0,    'I',  'E',
                                             'N', 'D', 0xAE, 0x42, 0x60, 0x82};

  std::ifstream in(file, std::ios::binary);
  if (!in) return std::string("cannot be read");
  // Signature, then chunk length and type, then the 13 header bytes: length sits at 8, type at 12,
  // width at 16, height at 20.
  std::array<unsigned char, 8 + 8 + 13> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (in.gcount() < 8 || std::memcmp(head.data(), kSignature, 8) != 0) {
    return std::string("not a PNG file");
  }
  if (in.gcount() < static_cast<std::streamsize>(head.size()) || BigEndian(&head[8]) != 13 ||
      std::memcmp(&head[12], "IHDR", 4) != 0) {
    return std::string("PNG file without a header chunk");
  }
  const PngSize size{BigEndian(&head[16]), BigEndian(&head[20])};
  if (size.width == 0 || size.height == 0) return std::string("PNG file of size 0");

  std::array<unsigned char, 12> tail{};
  // At least 29 bytes were read by now, so 12 back from the end stays inside the file.
  in.seekg(-static_cast<std::streamoff>(tail.size()), std::ios::end);
  in.read(reinterpret_cast<char*>(tail.data()), tail.size());
  if (!in || std::memcmp(tail.data(), kEnd, tail.size()) != 0) {
    return std::string("PNG file cut short (no end chunk)");
  }
  return size;
}
