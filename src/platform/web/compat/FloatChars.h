#pragma once
// Decimal text of a double, both ways, as std::to_chars and std::from_chars give it: the browser
// build's C++ library (libc++ 13) has them for integers only. Plain C++ with printf and strtod in
// the "C" locale, so a native test holds it against the standard library's own.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace float_chars {

struct Result {
  const char* end;  // past the last character written or read
  std::errc ec;
};

// The shortest text that reads back as the same value, in fixed or scientific notation, whichever
// is shorter (fixed on a tie): "10", "2.5", "1e+20", "1e-07", "-0", "inf", "nan".
inline Result ToChars(char* first, char* last, double value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    char buffer[320];  // the widest whole double has 309 digits
    for (int precision = 1; precision <= 17; ++precision) {
      std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
      if (std::strtod(buffer, nullptr) == value) break;
    }
    // buffer: [-]d[.ddd]e(+|-)XX
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string digits;
    for (; *p != 'e'; ++p)
      if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    const int count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
                  std::to_string(magnitude);

    std::string fixed;
    if (exponent < 0)
      fixed = "0." + std::string(-exponent - 1, '0') + digits;
    else if (count <= exponent + 1)  // a whole number: its exact digits, as the standard has
      fixed = (std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value)), buffer);
    else
      fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);

    text = (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
  }
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// Reads the longest prefix that is a decimal number in general format: an optional '-', digits
// with at most one '.', an optional exponent, or inf, infinity or nan; no blanks, no '+', no hex.
inline Result FromChars(const char* first, const char* last, double& value) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  const auto word = [&](const char* at, const char* w) {
    const size_t n = std::strlen(w);
    if (static_cast<size_t>(last - at) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (lower(at[i]) != w[i]) return false;
    return true;
  };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const char* end = nullptr;
  if (word(p, "infinity")) {
    end = p + 8;
  } else if (word(p, "inf")) {
    end = p + 3;
  } else if (word(p, "nan")) {
    end = p + 3;
    // nan(chars): letters, digits and '_' in parentheses
    const char* q = end;
    if (q != last && *q == '(') {
      ++q;
      while (q != last && (digit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') end = q + 1;
    }
  } else {
    const char* q = p;
    bool digits = false;
    while (q != last && digit(*q)) ++q, digits = true;
    if (q != last && *q == '.') {
      ++q;
      while (q != last && digit(*q)) ++q, digits = true;
    }
    if (!digits) return {first, std::errc::invalid_argument};
    end = q;
    if (q != last && (*q == 'e' || *q == 'E')) {
      const char* r = q + 1;
      if (r != last && (*r == '+' || *r == '-')) ++r;
      const char* start = r;
      while (r != last && digit(*r)) ++r;
      if (r != start) end = r;
    }
  }
  const std::string text(first, end);
  errno = 0;
  const double read = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

}  // namespace float_chars
