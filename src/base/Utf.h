#pragma once
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The longest input the conversions take, in bytes or 16-bit units: ICU counts in 32 bits, and a
// unit may take three bytes of UTF-8. Longer input converts to nothing (none when strict).
inline constexpr size_t kMaxConvertible = INT32_MAX / 3;

// Conversions at the edges: texts are 16-bit code units inside, UTF-8 in files, fonts and the log.
// Malformed input becomes U+FFFD rather than failing.
std::u16string FromUtf8(std::string_view utf8);
// None when the bytes are not well-formed UTF-8.
std::optional<std::u16string> FromUtf8Strict(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

// Whether the bytes are well-formed UTF-8: no overlong forms, surrogates, code points past
// U+10FFFF or cut sequences. The one check every reader of outside text uses; runs of ASCII go
// eight bytes at a time.
inline bool IsUtf8(std::string_view bytes) {
  const auto* text = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  if (bytes.size() > INT32_MAX) return false;
  int32_t i = 0;
  while (i < length) {
    if (length - i >= 8) {
      uint64_t word;
      std::memcpy(&word, text + i, 8);
      if ((word & 0x8080808080808080u) == 0) {
        i += 8;
        continue;
      }
    }
    UChar32 c;
    U8_NEXT(text, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace base
