/*
 * Checks the signature, then has libpng decode the picture into a buffer that is dropped on
 * return, so damage beyond the header is found too. The size limits are tested between reading the
 * header and allocating that buffer.
 */
#include "tools/levels/PngDecoder.h"

#include <png.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

std::variant<PngSize, std::string> PngDecoder::Decode(const std::filesystem::path& file) {
  std::array<unsigned char, 8> signature{};
  {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot be read");
    in.read(reinterpret_cast<char*>(signature.data()), signature.size());
    if (in.gcount() < static_cast<std::streamsize>(signature.size()) ||
        png_sig_cmp(signature.data(), 0, signature.size()) != 0) {
      return std::string("not a PNG file");
    }
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  const auto release = [](png_image* done) { png_image_free(done); };
  // Frees libpng's state on every return path; a fault text is built before this runs, so it can
  // still read image.message.
  const std::unique_ptr<png_image, decltype(release)> guard(&image, release);
  const auto fault = [&image] { return "PNG file does not decode: " + std::string(image.message); };

  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return fault();
  const PngSize size{image.width, image.height};
  if (size.width == 0 || size.height == 0) return std::string("PNG file of size 0");
  if (size.width > kLargestSide || size.height > kLargestSide) {
    return "PNG file of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
           ", larger than any picture the game shows";
  }
  image.format = PNG_FORMAT_RGBA;
  // Four bytes a pixel: 800x600 takes 1,920,000 bytes, and the side limit caps this at 256 MiB.
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return fault();
  return size;
}
