/*
 * Checks how a word file's text is cut into the words of one language, and the text helpers for
 * upper-casing, trimming, numbers and UTF-8. AppendLevelWords takes a one-letter and a two-letter
 * key and adds to the caller's list; the cases pin its results on odd lines too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/TextOps.h"
#include "base/Utf.h"
#include "content/LevelWords.h"

namespace {

struct LoaderCase {
  const char* name;
  std::u16string text;
  std::vector<std::u16string> words;
};

TEST(LevelWords, LinesGiveTheirWordsForTheCurrentLanguage) {
  const LoaderCase cases[] = {
      {"key before", u"e: apple", {u"apple"}},
      {"key without blank", u"e:apple", {u"apple"}},
      {"key after", u"apple e:", {u"apple"}},
      {"key twice", u"e: ice e:", {u"ice"}},
      {"key alone gives an empty word", u"e:", {u""}},
      {"inner blanks stay", u"e:  ice cream ", {u"ice cream"}},
      {"CRLF line ends", u"e: one\r\nf: un\r\ne: two\r\n", {u"one", u"two"}},
      {"both keys give two entries", u"e: en: x", {u"en: x", u"x"}},
      {"two-letter key alone", u"en: pear", {u"pear"}},
      {"other languages ignored", u"f: pomme\ng: Apfel\nr: яблоко", {}},
      {"other two-letter key holding ours", u"ge: Wort", {u"g Wort"}},
      {"no-break space and tabs trimmed", u"\te: word\u00A0", {u"word"}},
      {"empty pieces hold no key", u"\n\ne: a\n\n", {u"a"}},
  };
  for (const LoaderCase& c : cases) {
    std::vector<std::u16string> words;
    // Keys are found anywhere in a line and cut out, so "ge: Wort" loses its "e:" and leaves "g
    // Wort". With both keys, "e: en: x" first gives "en: x", and cutting "en:" from that gives
    // "x".
    AppendLevelWords(c.text, u"e:", u"en:", words);
    EXPECT_EQ(words, c.words) << c.name;
  }
}

TEST(LevelWords, AppendsWithoutClearing) {
  // The caller's earlier words must stay in front, so that files can be read one after another
  // into one list.
  std::vector<std::u16string> words{u"kept"};
  AppendLevelWords(u"r: кот", u"r:", u"ru:", words);
  EXPECT_EQ(words, (std::vector<std::u16string>{u"kept", u"кот"}));
}

TEST(TextOps, UpperCasesEachCodeUnitWithTheSimpleMapping) {
  EXPECT_EQ(ToUpperUnits(u"apple"), u"APPLE");
  EXPECT_EQ(ToUpperUnits(u"élève ñ ç"), u"ÉLÈVE Ñ Ç");
  EXPECT_EQ(ToUpperUnits(u"ёжик"), u"ЁЖИК");
  EXPECT_EQ(ToUpperUnits(u"straße"), u"STRAßE") << "one unit stays one unit";
  EXPECT_EQ(ToUpperUnits(u"a\U0001F600b"), u"A\U0001F600B") << "surrogates are left alone";
}

TEST(TextOps, TrimsUnicodeWhiteSpaceOnly) {
  EXPECT_EQ(TrimWhiteSpace(u" \t\r\n\u00A0\u2003word\u3000 "), u"word");
  EXPECT_EQ(TrimWhiteSpace(u"  "), u"");
  EXPECT_EQ(TrimWhiteSpace(u"\u200Bword"), u"\u200Bword") << "zero-width space is not white space";
}

TEST(TextOps, WholeNumbersInDecimalDigits) {
  EXPECT_EQ(DecimalText(0), u"0");
  EXPECT_EQ(DecimalText(-12), u"-12");
  // The magnitude of INT64_MIN does not fit in an int64_t, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(DecimalText(INT64_MIN), u"-9223372036854775808");
}

TEST(TextOps, TrimsTheBlanksAroundAPlainTextLine) {
  EXPECT_EQ(TrimBlanks(" \t tap Canvas/Tray \r"), "tap Canvas/Tray");
  EXPECT_EQ(TrimBlanks(" \t\r"), "");
  EXPECT_EQ(TrimBlanks("\xC2\xA0word\n"), "\xC2\xA0word\n")
      << "only spaces, tabs and carriage returns";
}

TEST(Utf, MalformedUtf8BecomesReplacementCharacters) {
  // The literal is split because a hex escape takes every hex digit after it: "\xFFb" would be
  // read as one number, too large for a char.
  EXPECT_EQ(base::FromUtf8("a\xFF"
                           "b"),
            u"a\uFFFDb");
  EXPECT_EQ(base::ToUtf8(base::FromUtf8("Größe ёж")), "Größe ёж");
}

}  // namespace
