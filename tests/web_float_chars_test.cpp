// The browser build's to_chars and from_chars of a double (its C++ library has them for integers
// only), held against this standard library's own.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/web/compat/FloatChars.h"

namespace {

// With no format or precision given, to_chars writes the shortest text that reads back to the same
// double, at most 24 characters (-2.2250738585072014e-308), so 64 leave room. It writes no
// terminating zero; the returned pointer marks the end.
std::string Standard(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Ours(double value) {
  char buffer[64];
  const char* end = float_chars::ToChars(buffer, buffer + sizeof buffer, value).end;
  // The cast gives both pointers one type, which the string's iterator-pair constructor needs.
  return std::string(static_cast<const char*>(buffer), end);
}

TEST(WebFloatChars, ShortestTextAsTheStandardWritesIt) {
  const double cases[] = {0.0,
                          -0.0,
                          1,
                          10,
                          15,
                          2.5,
                          0.1,
                          1.0 / 3,
                          100000,
                          1e15,
                          1e16,
                          1.5e17,
                          1e20,
                          1e21,
                          123456789012345680,
                          0.001,
                          0.0001,
                          1e-5,
                          1.5e-7,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::min(),
                          -7.25,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  // Comparing text rather than numbers tells -0 from 0 and lets NaN be compared at all.
  for (const double value : cases) EXPECT_EQ(Ours(value), Standard(value)) << value;

  // Random bit patterns reach every exponent; random small decimals are what the game writes.
  std::mt19937_64 random(17);
  for (int i = 0; i < 20000; ++i) {
    const double bits = std::bit_cast<double>(random());
    // Whole hundredths from 0 to 999.99: a remainder of 12345 gives 123.45.
    const double decimal = static_cast<double>(random() % 100000) / 100;
    // Random NaN patterns are left out, as they may carry a sign or payload bits; the quiet NaN is
    // among the cases above.
    for (const double value : {bits, decimal})
      if (!std::isnan(value)) {
        ASSERT_EQ(Ours(value), Standard(value)) << i;
      }
  }
}

TEST(WebFloatChars, ReadsWhatTheStandardReadsAndRefusesTheRest) {
  const char* const cases[] = {
      "0",       "-0",    "2.5", "10",   ".5",       "5.",  "1e3",     "1E-3",  "1e",    "1e+",
      "-1.5e2x", "12abc", "inf", "-INF", "infinity", "nan", "nan(x1)", "nan(",  "1e400", "-1e400",
      "1e-400",  "+1",    " 1",  "",     "-",        ".",   "0x10",    "1.2.3", "4e-320"};
  for (const std::string text : cases) {
    // Both start at a value that no case spells, so a reader that reports success without storing
    // a result fails the comparison below.
    double standard = -42, ours = -42;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto got = float_chars::FromChars(text.data(), text.data() + text.size(), ours);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    // Offsets show how much was consumed: "12abc" stops at 2, and "1e+" at 1, since an exponent
    // without digits is not part of the number.
    EXPECT_EQ(got.end - text.data(), want.ptr - text.data()) << '"' << text << '"';
    // NaN never equals itself, so for it only the error code and the end are compared.
    if (want.ec == std::errc() && !std::isnan(standard)) {
      EXPECT_EQ(ours, standard) << text;
    }
  }
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(random());
    // Infinities and NaN share the all-ones exponent, about 1 pattern in 2048.
    if (!std::isfinite(value)) continue;
    const std::string text = Standard(value);
    double back = 0;
    const auto got = float_chars::FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(got.ec, std::errc()) << text;
    // Shortest text identifies exactly one double, so the comparison allows no tolerance.
    ASSERT_EQ(back, value) << text;
  }
}

}  // namespace
