#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/Translation.h"
#include "tools/levels/LevelFault.h"

class Hunspell;

// The Debian hunspell dictionary of each of the seven languages, loaded once.
class SpellDictionaries {
 public:
  static constexpr const char* kDebianFolder = "/usr/share/hunspell";

  // A language whose dictionary is missing gets a fault and accepts nothing.
  explicit SpellDictionaries(const std::filesystem::path& folder);
  ~SpellDictionaries();
  SpellDictionaries(const SpellDictionaries&) = delete;
  SpellDictionaries& operator=(const SpellDictionaries&) = delete;

  bool Has(int language) const;
  // Accepts the word as written or in lower case; a word not written in lower case also with a
  // capital first letter (German nouns stand capitalised in their dictionary). A word written in
  // lower case must be there in lower case: "чили" is not "Чили".
  bool Accepts(int language, std::u16string_view word) const;
  // The word's lower case with a capital first letter is there: a name or a country, or any
  // word (hunspell takes a word capitalised as at the start of a sentence).
  bool AcceptsCapitalised(int language, std::u16string_view word) const;
  // The dictionary's name, such as "de_DE".
  const std::string& Name(int language) const;
  const std::vector<LevelFault>& Faults() const { return m_faults; }

 private:
  struct Dictionary {
    std::unique_ptr<Hunspell> speller;
    std::string name;
    std::string encoding;  // of the .dic file; words are handed over in it
  };
  bool Spells(const Dictionary& dictionary, std::u16string_view word) const;

  std::array<Dictionary, Translation::kLanguages> m_dictionaries;
  std::vector<LevelFault> m_faults;
};
