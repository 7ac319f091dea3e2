/*
 * Converts between UTF-8 and 16-bit text through ICU. Each conversion refuses input over the limit
 * before narrowing its size to 32 bits, fills a buffer of the largest possible size, then cuts it
 * to the length ICU reports.
 */
#include "base/Utf.h"

#include <unicode/ustring.h>

namespace base {

std::u16string FromUtf8(std::string_view utf8) {
  if (utf8.size() > kMaxConvertible) return u"";
  std::u16string out(utf8.size(), u'\0');  // never more units than bytes
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  // ASCII input fills the buffer exactly, leaving no room for a closing zero; ICU then sets a
  // warning, which U_FAILURE does not count.
  if (U_FAILURE(status)) return u"";
  out.resize(static_cast<size_t>(length));
  return out;
}

std::optional<std::u16string> FromUtf8Strict(std::string_view utf8) {
  if (utf8.size() > kMaxConvertible) return std::nullopt;
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  if (text.size() > kMaxConvertible) return {};
  // The limit checked above is a third of INT32_MAX, so this size still fits ICU's 32-bit
  // capacity.
  std::string out(text.size() * 3, '\0');  // a unit is at most three bytes; a pair four for two
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<size_t>(length));
  return out;
}

}  // namespace base
