/*
 * Turns a save record into JSON text and back. Printing writes the text by hand from a table of
 * fields. Reading goes over the text twice: Survey checks syntax and depth and collects the root's
 * keys, then the library builds the document, and FromJson checks each field while filling the
 * record. Survey has to run first, because the built document no longer shows a repeated key.
 * Syntax errors travel as an error string and refused content as a thrown Refusal, which
 * SaveJson::Read turns into its error text.
 */
#include "tools/save/SaveJson.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>
#include <vector>

#include "play/CreateButtonWithText.h"
#include "state/Translation.h"

namespace {

using Json = nlohmann::json;

constexpr int kMaxDepth = SaveJson::kMaxDepth;

// Gives the numbers on one line, such as "[3, 0, 12]", and "[]" for none.
std::string Numbers(std::span<const int32_t> values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += std::to_string(values[i]);
  }
  return out + "]";
}

// Writes one inner list a line, with a comma after each but the last, since JSON allows no
// trailing comma. The closing bracket is indented to line up with the field's name.
std::string Lists(const SaveValue::Lists& lists) {
  std::string out = "[\n";
  for (size_t k = 0; k < lists.size(); ++k) {
    out += "    " + Numbers(lists[k].Values()) + (k + 1 < lists.size() ? ",\n" : "\n");
  }
  return out + "  ]";
}

std::string ToJson(const SavesValuesData& d) {
  // The values are already JSON text and go out unquoted. The names must stay the same as those in
  // FromJson::Record, or printed text could not be read back; the order here is only the order of
  // printing.
  const std::pair<const char*, std::string> fields[] = {
      {"lanindex", std::to_string(d.lanindex)},
      {"coins", std::to_string(d.coins)},
      {"sound", d.sound ? "true" : "false"},
      {"rate", d.rate ? "true" : "false"},
      {"progress_ended_levels", Numbers(d.progress_ended_levels)},
      {"etap", Numbers(d.etap)},
      {"indexSolvedWords", Lists(d.indexSolvedWords)},
      {"smallhint", Lists(d.smallhint)},
      {"dopsmall", Lists(d.dopsmall)},
      {"bighint", Lists(d.bighint)},
  };
  std::string out = "{\n";
  for (const auto& [name, value] : fields) {
    // The opening "{\n" is 2 characters long, so only the first field finds the size still at 2
    // and gets no comma before it.
    out += out.size() > 2 ? ",\n" : "";
    out += std::string("  \"") + name + "\": " + value;
  }
  return out + "\n}\n";
}

// A refusal of the JSON, naming the field at fault.
struct Refusal {
  // Begins with the field, down to the entry where there is one, such as "etap[2]: 5 is not a
  // stage start".
  std::string what;
};

class FromJson {
 public:
  // `keys` are the root object's keys in document order, repeats kept: the parsed object keeps
  // only the last of a repeated key.
  SavesValuesData Record(const Json& root, const std::vector<std::string>& keys) {
    if (!root.is_object()) throw Refusal{"the document is not an object"};
    static constexpr std::string_view kFields[] = {
        "lanindex",         "coins",     "sound",    "rate",   "progress_ended_levels", "etap",
        "indexSolvedWords", "smallhint", "dopsmall", "bighint"};
    // Unknown names are refused before any field is read, so a misspelt field is reported as
    // unknown rather than as missing.
    for (const std::string& name : keys) {
      bool known = false;
      for (std::string_view field : kFields) known = known || name == field;
      if (!known) throw Refusal{"unknown field \"" + name + "\""};
    }
    SavesValuesData d;
    d.lanindex = Int32(Field(root, keys, "lanindex"), "lanindex");
    // -1 is accepted besides the language indexes 0 to kLanguages - 1.
    if (d.lanindex < -1 || d.lanindex >= Translation::kLanguages) {
      throw Refusal{"lanindex: " + std::to_string(d.lanindex) + " is not a language (-1 to " +
                    std::to_string(Translation::kLanguages - 1) + ")"};
    }
    d.coins = Int32(Field(root, keys, "coins"), "coins");
    d.sound = Boolean(Field(root, keys, "sound"), "sound");
    d.rate = Boolean(Field(root, keys, "rate"), "rate");
    d.progress_ended_levels = Counts(Field(root, keys, "progress_ended_levels"),
                                     "progress_ended_levels", CompletedLevels);
    d.etap = Counts(Field(root, keys, "etap"), "etap", StageStart);
    d.indexSolvedWords =
        Lists(Field(root, keys, "indexSolvedWords"), "indexSolvedWords", WordIndex);
    d.smallhint = Lists(Field(root, keys, "smallhint"), "smallhint", WordIndex);
    d.dopsmall = Lists(Field(root, keys, "dopsmall"), "dopsmall", RevealedTiles);
    // The position in a dopsmall list stands for the word, so each list needs exactly one entry a
    // word. The other three fields hold word indexes, and their lists may have any length, even
    // none.
    for (size_t k = 0; k < d.dopsmall.size(); ++k) {
      if (d.dopsmall[k].Count() != Translation::kWordsPerLevel) {
        throw Refusal{"dopsmall[" + std::to_string(k) +
                      "]: " + std::to_string(d.dopsmall[k].Count()) + " entries, not " +
                      std::to_string(Translation::kWordsPerLevel) + " (one a word of the level)"};
      }
    }
    d.bighint = Lists(Field(root, keys, "bighint"), "bighint", WordIndex);
    return d;
  }

 private:
  // Refuses a value the game cannot hold in that field.
  using Check = void (*)(int32_t value, const std::string& field);

  static void StageStart(int32_t value, const std::string& field) {
    // Stages start at every fourth word: 8 passes, while 10 leaves 10 % 4 = 2 and is refused.
    if (value < 0 || value >= Translation::kWordsPerLevel || value % 4 != 0) {
      throw Refusal{field + ": " + std::to_string(value) +
                    " is not a stage start (0, 4, 8, 12 or 16)"};
    }
  }

  static void WordIndex(int32_t value, const std::string& field) {
    if (value < 0 || value >= Translation::kWordsPerLevel) {
      throw Refusal{field + ": " + std::to_string(value) + " is not a word of the level (0 to " +
                    std::to_string(Translation::kWordsPerLevel - 1) + ")"};
    }
  }

  static void CompletedLevels(int32_t value, const std::string& field) {
    if (value < 0) {
      throw Refusal{field + ": " + std::to_string(value) +
                    " is below 0 (levels completed, 0 or more)"};
    }
  }

  // A word has no more tiles than the tray holds at a time.
  static void RevealedTiles(int32_t value, const std::string& field) {
    // Both ends are allowed: -1 is a mark and not a count, and kTrayLimit itself is still a
    // possible count.
    if (value < -1 || value > CreateButtonWithText::kTrayLimit) {
      throw Refusal{field + ": " + std::to_string(value) + " is outside -1 to " +
                    std::to_string(CreateButtonWithText::kTrayLimit) +
                    " (tiles revealed, or -1 for a word solved or revealed whole)"};
    }
  }

  // Counts the name in keys and not in root, which would show a repeated field just once. After
  // exactly one hit root.at finds it. The result refers into root, so root must outlive it.
  static const Json& Field(const Json& root, const std::vector<std::string>& keys,
                           const std::string& name) {
    size_t seen = 0;
    for (const std::string& key : keys) seen += key == name ? 1 : 0;
    if (seen > 1) throw Refusal{name + ": appears twice"};
    if (seen == 0) throw Refusal{name + ": missing"};
    return root.at(name);
  }

  // Takes only numbers written as integers. The library keeps three number types, floating,
  // unsigned and signed, and each needs its own test before the value is narrowed to 32 bits.
  static int32_t Int32(const Json& value, const std::string& field) {
    if (!value.is_number()) throw Refusal{field + ": not a number"};
    const std::string outside = " is outside the 32-bit range";
    if (value.is_number_float()) {
      // The parser reads an integer too long for 64 bits as a float, its digits rounded away.
      const double v = value.get<double>();
      // 99999999999999999999 arrives as the float 1e20 and is reported as too large, while 2.5 and
      // even 2.0 fall through to "not an integer". The limit itself counts as too large because
      // -9223372036854775809 is rounded to exactly -2^63.
      if (std::trunc(v) == v && std::fabs(v) >= 0x1p63) {
        throw Refusal{field + ": a number beyond 64 bits" + outside};
      }
      throw Refusal{field + ": not an integer"};
    }
    // Integers without a minus sign are stored unsigned. They are compared before any signed
    // conversion, which would turn 18446744073709551615 into -1 and let it through.
    if (value.is_number_unsigned()) {
      if (value.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}) {
        throw Refusal{field + ": " + value.dump() + outside};
      }
      return static_cast<int32_t>(value.get<uint64_t>());
    }
    const int64_t n = value.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
      throw Refusal{field + ": " + std::to_string(n) + outside};
    }
    return static_cast<int32_t>(n);
  }

  static bool Boolean(const Json& value, const std::string& field) {
    if (!value.is_boolean()) throw Refusal{field + ": not true or false"};
    return value.get<bool>();
  }

  // Requires an array with exactly one entry a language, so that the callers can index it by
  // language without a further test.
  static const Json& Languages(const Json& value, const std::string& field) {
    if (!value.is_array()) throw Refusal{field + ": not an array"};
    if (value.size() != Translation::kLanguages) {
      throw Refusal{field + ": " + std::to_string(value.size()) + " entries, not " +
                    std::to_string(Translation::kLanguages) + " (one a language)"};
    }
    return value;
  }

  // Reads one number a language, naming each by its index in errors. A null check leaves just the
  // 32-bit test.
  static SaveValue::Counts Counts(const Json& value, const std::string& field, Check check) {
    const Json& items = Languages(value, field);
    SaveValue::Counts counts{};
    for (size_t k = 0; k < counts.size(); ++k) {
      const std::string name = field + "[" + std::to_string(k) + "]";
      counts[k] = Int32(items[k], name);
      if (check) check(counts[k], name);
    }
    return counts;
  }

  // Reads one list a language. Unlike in Counts, check must not be null here. The first bad entry
  // throws, and the lists filled so far are dropped with it.
  static SaveValue::Lists Lists(const Json& value, const std::string& field, Check check) {
    const Json& items = Languages(value, field);
    SaveValue::Lists lists;
    for (size_t k = 0; k < lists.size(); ++k) {
      const std::string name = field + "[" + std::to_string(k) + "]";
      if (!items[k].is_array()) throw Refusal{name + ": not an array"};
      // Added one by one, so the list grows its capacity as the game's lists do.
      for (size_t i = 0; i < items[k].size(); ++i) {
        const std::string entry = name + "[" + std::to_string(i) + "]";
        lists[k].Add(Int32(items[k][i], entry));
        // Int32 has already refused what does not fit; this reads the added entry back and tests
        // it against the field's own rule.
        check(lists[k][static_cast<int32_t>(i)], entry);
      }
    }
    return lists;
  }
};

// "line L, column C" of the byte at `offset` (counted from 0).
std::string Place(std::string_view text, size_t offset) {
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The first pass over the document, which builds nothing: it stops as soon as arrays and objects
// nest too deeply, and takes the root object's keys in document order, repeats kept (the built
// object keeps only the last of a repeated key).
class Survey final : public Json::json_sax_t {
 public:
  std::vector<std::string> keys;
  std::string error;

  bool null() override { return Scalar(); }
  bool boolean(bool) override { return Scalar(); }
  bool number_integer(number_integer_t) override { return Scalar(); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(); }
  bool number_float(number_float_t, const string_t&) override { return Scalar(); }
  bool string(string_t&) override { return Scalar(); }
  bool binary(binary_t&) override { return Scalar(); }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t& name) override {
    // Depth 1 is inside the root. Keys of nested objects come at depth 2 or more and are left out,
    // as are those of objects in a root array.
    if (m_depth == 1) keys.push_back(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::json::exception& fault) override {
    // The library says "[json.exception.KIND] parse error at line L, column C: WHAT" or
    // "[json.exception.KIND] WHAT"; keep WHAT and place it ourselves.
    std::string what = fault.what();
    const size_t kind = what.find("] ");
    if (kind != std::string::npos) what.erase(0, kind + 2);
    if (what.starts_with("parse error")) {
      const size_t colon = what.find(": ");
      if (colon != std::string::npos) what.erase(0, colon + 2);
    }
    // The library's position counts the bytes read, including the one at fault, so one less is its
    // offset: in "{}x" position 3 becomes offset 2.
    m_errorAt = position == 0 ? 0 : position - 1;
    // Once the root value is complete, whatever follows is the fault, and the library's own
    // wording about an unexpected token would mislead.
    error = m_rootDone ? "text after the document" : what;
    return false;
  }

  // Where the error is, counted in bytes from 0.
  size_t ErrorAt() const { return m_errorAt; }

 private:
  // Called after each complete value. At depth 0 that value is the whole document; inside an array
  // or object nothing changes.
  bool Scalar() {
    m_rootDone = m_rootDone || m_depth == 0;
    return true;
  }
  bool Open() {
    // The 64th level still passes and the 65th stops the parse. Returning false ends it without a
    // call to parse_error, so m_errorAt stays 0.
    if (++m_depth <= kMaxDepth) return true;
    error = "nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)";
    return false;
  }
  bool Close() {
    // The depth must drop first: closing the root brings it to 0, and only then does Scalar mark
    // the document as complete.
    --m_depth;
    return Scalar();
  }

  int m_depth = 0;
  bool m_rootDone = false;
  size_t m_errorAt = 0;
};

// The document parsed, with the root object's keys in document order (repeats kept, so they
// can be refused); none with `error` saying what is wrong and where.
std::optional<Json> Parse(std::string_view text, std::vector<std::string>& keys,
                          std::string& error) {
  // The parser would skip a byte order mark; JSON text has none.
  if (text.starts_with("\xEF\xBB\xBF")) {
    error = Place(text, 0) + ": unexpected character";
    return std::nullopt;
  }
  Survey survey;
  if (!Json::sax_parse(text, &survey)) {
    // Nesting faults have no recorded place, so they are passed on without one. The test relies on
    // the wording set in Survey::Open, and the two must change together.
    error = survey.error.starts_with("nested too deeply")
                ? survey.error
                : Place(text, survey.ErrorAt()) + ": " + survey.error;
    return std::nullopt;
  }
  try {
    Json document = Json::parse(text);
    // Handed over only after the build has succeeded, so keys stays as it was on failure.
    keys = std::move(survey.keys);
    return document;
  } catch (const Json::exception& fault) {  // the survey has seen the same text through
    error = fault.what();
    return std::nullopt;
  }
}

}  // namespace

std::string SaveJson::Print(const SavesValuesData& record) {
  return ToJson(record);
}

// The prefix of the error tells the two kinds of failure apart: "standard input is not JSON" for
// text that does not parse, "refused" for JSON that is not a valid record.
std::optional<SavesValuesData> SaveJson::Read(std::string_view text, std::string& error) {
  std::vector<std::string> keys;
  const std::optional<Json> document = Parse(text, keys, error);
  if (!document) {
    error = "standard input is not JSON: " + error;
    return std::nullopt;
  }
  try {
    // Refusal is not derived from std::exception, so this is the handler that has to catch it. The
    // record is returned whole or not at all.
    return FromJson().Record(*document, keys);
  } catch (const Refusal& refusal) {
    error = "refused: " + refusal.what;
    return std::nullopt;
  }
}
