#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The longest input the conversions take, in bytes or 16-bit units: ICU counts in 32 bits, and a
// unit may take three bytes of UTF-8. Longer input converts to nothing (none when strict).
inline constexpr size_t kMaxConvertible = INT32_MAX / 3;

// Conversions at the edges: texts are 16-bit code units inside, UTF-8 in files, fonts and the log.
// Malformed input becomes U+FFFD rather than failing.
std::u16string FromUtf8(std::string_view utf8);
// None when the bytes are not well-formed UTF-8.
std::optional<std::u16string> FromUtf8Strict(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

}  // namespace engine
