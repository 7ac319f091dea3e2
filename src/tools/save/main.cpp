// pictile-save dump FILE: prints the save file FILE as JSON.
// pictile-save write FILE: reads that JSON on standard input and writes FILE from it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/SavesValuesData.h"
#include "state/SavesXMLLogic.h"
#include "tools/save/JsonValue.h"

namespace {

constexpr int kWordsPerLevel = 20;  // entries of a dopsmall list

int Usage(bool asked) {
  std::fprintf(asked ? stdout : stderr,
               "usage: pictile-save dump FILE    print the save file FILE as JSON\n"
               "       pictile-save write FILE   write FILE from the JSON on standard input\n"
               "The JSON holds the ten fields of the save file under their names in the file;\n"
               "write refuses anything else and leaves FILE as it was.\n");
  return asked ? 0 : 2;
}

std::string Numbers(std::span<const int32_t> values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += std::to_string(values[i]);
  }
  return out + "]";
}

std::string Lists(const SaveValue::Lists& lists) {
  std::string out = "[\n";
  for (size_t k = 0; k < lists.size(); ++k) {
    out += "    " + Numbers(lists[k].Values()) + (k + 1 < lists.size() ? ",\n" : "\n");
  }
  return out + "  ]";
}

std::string ToJson(const SavesValuesData& d) {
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
    out += out.size() > 2 ? ",\n" : "";
    out += std::string("  \"") + name + "\": " + value;
  }
  return out + "\n}\n";
}

int Dump(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pictile-save: cannot read %s: %s\n", file.c_str(), std::strerror(errno));
    return 1;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  SavesValuesData data;
  std::string error;
  switch (SavesValuesData::Decode(bytes, data, error)) {
    case SavesValuesData::Outcome::Loaded:
      std::fputs(ToJson(data).c_str(), stdout);
      return 0;
    case SavesValuesData::Outcome::OtherRoot:
      std::fprintf(stderr, "pictile-save: %s holds an object of another class, not a save\n",
                   file.c_str());
      return 1;
    case SavesValuesData::Outcome::Broken:
      break;
  }
  std::fprintf(stderr, "pictile-save: %s is not a readable save file: %s\n", file.c_str(),
               error.c_str());
  return 1;
}

// A refusal of the JSON, naming the field at fault.
struct Refusal {
  std::string what;
};

class FromJson {
 public:
  SavesValuesData Record(const JsonValue& root) {
    if (root.kind != JsonValue::Kind::Object) throw Refusal{"the document is not an object"};
    static constexpr std::string_view kFields[] = {
        "lanindex",         "coins",     "sound",    "rate",   "progress_ended_levels", "etap",
        "indexSolvedWords", "smallhint", "dopsmall", "bighint"};
    for (const auto& [name, value] : root.members) {
      bool known = false;
      for (std::string_view field : kFields) known = known || name == field;
      if (!known) throw Refusal{"unknown field \"" + name + "\""};
    }
    SavesValuesData d;
    d.lanindex = Int32(Field(root, "lanindex"), "lanindex");
    d.coins = Int32(Field(root, "coins"), "coins");
    d.sound = Boolean(Field(root, "sound"), "sound");
    d.rate = Boolean(Field(root, "rate"), "rate");
    d.progress_ended_levels = Counts(Field(root, "progress_ended_levels"), "progress_ended_levels");
    d.etap = Counts(Field(root, "etap"), "etap");
    d.indexSolvedWords = Lists(Field(root, "indexSolvedWords"), "indexSolvedWords");
    d.smallhint = Lists(Field(root, "smallhint"), "smallhint");
    d.dopsmall = Lists(Field(root, "dopsmall"), "dopsmall");
    for (size_t k = 0; k < d.dopsmall.size(); ++k) {
      if (d.dopsmall[k].Count() != kWordsPerLevel) {
        throw Refusal{"dopsmall[" + std::to_string(k) +
                      "]: " + std::to_string(d.dopsmall[k].Count()) + " entries, not " +
                      std::to_string(kWordsPerLevel) + " (one a word of the level)"};
      }
    }
    d.bighint = Lists(Field(root, "bighint"), "bighint");
    return d;
  }

 private:
  static const JsonValue& Field(const JsonValue& root, std::string_view name) {
    const JsonValue* found = nullptr;
    for (const auto& [key, value] : root.members) {
      if (key != name) continue;
      if (found) throw Refusal{std::string(name) + ": appears twice"};
      found = &value;
    }
    if (!found) throw Refusal{std::string(name) + ": missing"};
    return *found;
  }

  static int32_t Int32(const JsonValue& value, const std::string& field) {
    if (value.kind != JsonValue::Kind::Number) throw Refusal{field + ": not a number"};
    const std::string& n = value.number;
    if (n.find_first_of(".eE") != std::string::npos) throw Refusal{field + ": not an integer"};
    long long parsed = 0;
    try {
      size_t used = 0;
      parsed = std::stoll(n, &used);
      if (used != n.size()) throw Refusal{field + ": not an integer"};
    } catch (const std::out_of_range&) {
      parsed = std::numeric_limits<long long>::max();
    }
    if (parsed < std::numeric_limits<int32_t>::min() ||
        parsed > std::numeric_limits<int32_t>::max()) {
      throw Refusal{field + ": " + n + " is outside the 32-bit range"};
    }
    return static_cast<int32_t>(parsed);
  }

  static bool Boolean(const JsonValue& value, const std::string& field) {
    if (value.kind != JsonValue::Kind::Boolean) throw Refusal{field + ": not true or false"};
    return value.boolean;
  }

  static const std::vector<JsonValue>& Languages(const JsonValue& value, const std::string& field) {
    if (value.kind != JsonValue::Kind::Array) throw Refusal{field + ": not an array"};
    if (value.items.size() != Translation::kLanguages) {
      throw Refusal{field + ": " + std::to_string(value.items.size()) + " entries, not " +
                    std::to_string(Translation::kLanguages) + " (one a language)"};
    }
    return value.items;
  }

  static SaveValue::Counts Counts(const JsonValue& value, const std::string& field) {
    const std::vector<JsonValue>& items = Languages(value, field);
    SaveValue::Counts counts{};
    for (size_t k = 0; k < counts.size(); ++k) {
      counts[k] = Int32(items[k], field + "[" + std::to_string(k) + "]");
    }
    return counts;
  }

  static SaveValue::Lists Lists(const JsonValue& value, const std::string& field) {
    const std::vector<JsonValue>& items = Languages(value, field);
    SaveValue::Lists lists;
    for (size_t k = 0; k < lists.size(); ++k) {
      const std::string name = field + "[" + std::to_string(k) + "]";
      if (items[k].kind != JsonValue::Kind::Array) throw Refusal{name + ": not an array"};
      // Added one by one, so the list grows its capacity as the game's lists do.
      for (size_t i = 0; i < items[k].items.size(); ++i) {
        lists[k].Add(Int32(items[k].items[i], name + "[" + std::to_string(i) + "]"));
      }
    }
    return lists;
  }
};

int Write(const std::string& file) {
  std::ostringstream input;
  input << std::cin.rdbuf();
  std::string error;
  const std::optional<JsonValue> document = JsonValue::Parse(input.str(), error);
  if (!document) {
    std::fprintf(stderr, "pictile-save: standard input is not JSON: %s; %s left as it was\n",
                 error.c_str(), file.c_str());
    return 1;
  }
  SavesValuesData data;
  try {
    data = FromJson().Record(*document);
  } catch (const Refusal& refusal) {
    std::fprintf(stderr, "pictile-save: refused: %s; %s left as it was\n", refusal.what.c_str(),
                 file.c_str());
    return 1;
  }
  if (!SavesXMLLogic::WriteFile(file, data)) {
    std::fprintf(stderr, "pictile-save: %s not written\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    return Usage(true);
  }
  if (argc != 3) return Usage(false);
  const std::string command = argv[1];
  if (command == "dump") return Dump(argv[2]);
  if (command == "write") return Write(argv[2]);
  return Usage(false);
}
