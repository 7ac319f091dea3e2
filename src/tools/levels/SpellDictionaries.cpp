/*
 * Loads a Hunspell dictionary for each game language from one folder and answers whether a word is
 * spelled right in a language. The constructor fills the slots of m_dictionaries, and a language
 * left without a dictionary gets an entry in m_faults instead of stopping the load. The queries
 * read the same slots by language index, unchecked, so the index must be in range. Words arrive as
 * UTF-16 and are re-encoded for the dictionary before its speller sees them.
 */
#include "tools/levels/SpellDictionaries.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <hunspell/hunspell.hxx>

#include "base/Utf.h"
#include "tools/levels/LevelLanguages.h"

namespace {

std::u16string Lower(std::u16string_view word, const char* locale) {
  // Five units get a buffer of 16; the extra one leaves room for the terminator.
  std::u16string out(word.size() * 3 + 1, u'\0');  // full case mapping can grow a text
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = u_strToLower(out.data(), static_cast<int32_t>(out.size()), word.data(),
                                      static_cast<int32_t>(word.size()), locale, &status);
  if (U_FAILURE(status)) return std::u16string(word);
  out.resize(static_cast<size_t>(length));
  return out;
}

// Works on a whole code point, so a leading surrogate pair is not split. The simple mapping of
// u_toupper yields exactly one code point, which fits in two units.
std::u16string CapitalFirst(std::u16string_view word) {
  std::u16string out(word);
  if (out.empty()) return out;
  int32_t end = 0;
  UChar32 first;
  U16_NEXT(out.data(), end, static_cast<int32_t>(out.size()), first);
  std::u16string capital;
  const UChar32 upper = u_toupper(first);
  char16_t units[2];
  int32_t length = 0;
  U16_APPEND_UNSAFE(units, length, upper);
  capital.assign(units, static_cast<size_t>(length));
  return capital + out.substr(static_cast<size_t>(end));
}

// The word in the dictionary's own encoding; false when that encoding cannot hold it.
bool Encode(std::u16string_view word, const std::string& encoding, std::string& out) {
  if (encoding == "UTF-8" || encoding == "utf-8") {
    out = base::ToUtf8(word);
    return true;
  }
  // Hunspell spells some code pages its own way.
  std::string name = encoding;
  // The prefix is 12 characters long, so "microsoft-cp1251" becomes "windows-1251", a name ICU
  // knows.
  if (name.rfind("microsoft-cp", 0) == 0) name = "windows-" + name.substr(12);
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status)) return false;
  // By default ICU writes a substitute for a character the code page lacks, and the speller would
  // then judge a different word. Stopping turns that into a failure.
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  out.assign(word.size() * 4 + 4, '\0');
  const int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                         word.data(), static_cast<int32_t>(word.size()), &status);
  // Closed before the status check so that the failure path releases the converter too.
  ucnv_close(converter);
  if (U_FAILURE(status)) return false;
  out.resize(static_cast<size_t>(length));
  return true;
}

}  // namespace

SpellDictionaries::SpellDictionaries(const std::filesystem::path& folder) {
  for (size_t i = 0; i < kLevelLanguages.size(); ++i) {
    const LevelLanguage& language = kLevelLanguages[i];
    for (std::string_view candidate : language.dictionaries) {
      if (candidate.empty()) continue;
      const std::filesystem::path aff = folder / (std::string(candidate) + ".aff");
      const std::filesystem::path dic = folder / (std::string(candidate) + ".dic");
      std::error_code error;
      // Hunspell needs both files, so a candidate with only one is passed over for the next name.
      if (!std::filesystem::is_regular_file(aff, error) ||
          !std::filesystem::is_regular_file(dic, error)) {
        continue;
      }
      Dictionary& dictionary = m_dictionaries[i];
      dictionary.speller = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
      dictionary.name = candidate;
      dictionary.encoding = dictionary.speller->get_dict_encoding();
      break;
    }
    if (!m_dictionaries[i].speller) {
      // Name() still has a name to give when nothing was loaded.
      m_dictionaries[i].name = language.dictionaries[0];
      m_faults.push_back({"hunspell", std::string(language.code), "",
                          "no " + std::string(language.dictionaries[0]) + " dictionary in " +
                              folder.string() + " (Debian package " +
                              std::string(language.package) + ")"});
    }
  }
}

// Destroying the spellers needs the complete Hunspell type, which is included here.
SpellDictionaries::~SpellDictionaries() = default;

bool SpellDictionaries::Has(int language) const {
  return m_dictionaries[static_cast<size_t>(language)].speller != nullptr;
}

const std::string& SpellDictionaries::Name(int language) const {
  return m_dictionaries[static_cast<size_t>(language)].name;
}

// A word the dictionary's encoding cannot hold counts as misspelled.
bool SpellDictionaries::Spells(const Dictionary& dictionary, std::u16string_view word) const {
  std::string encoded;
  return Encode(word, dictionary.encoding, encoded) && dictionary.speller->spell(encoded);
}

// Tries the word as written, then in lower case, then with a capital first letter: "PARIS" fails
// as "paris" but can pass as "Paris".
bool SpellDictionaries::Accepts(int language, std::u16string_view word) const {
  const Dictionary& dictionary = m_dictionaries[static_cast<size_t>(language)];
  if (!dictionary.speller || word.empty()) return false;
  if (Spells(dictionary, word)) return true;
  const std::u16string lower =
      Lower(word, std::string(kLevelLanguages[static_cast<size_t>(language)].locale).c_str());
  // A word already in lower case ends here, so "paris" is not accepted on the strength of "Paris";
  // AcceptsCapitalised answers that question.
  if (lower == word) return false;
  return Spells(dictionary, lower) || Spells(dictionary, CapitalFirst(lower));
}

// Tests the capitalised form alone, whatever case came in. Hunspell also takes ordinary lower-case
// words with a capital, so true does not prove that the word requires one.
bool SpellDictionaries::AcceptsCapitalised(int language, std::u16string_view word) const {
  const Dictionary& dictionary = m_dictionaries[static_cast<size_t>(language)];
  if (!dictionary.speller || word.empty()) return false;
  const std::u16string lower =
      Lower(word, std::string(kLevelLanguages[static_cast<size_t>(language)].locale).c_str());
  return Spells(dictionary, CapitalFirst(lower));
}
