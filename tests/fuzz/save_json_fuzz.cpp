// libFuzzer target: the JSON reader of pictile-save write on any text. It must never crash, hang
// or overreach; a record it accepts must print and read back as the same record, and its save
// file must read back as the same record too.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/SavesValuesData.h"
#include "tools/save/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<SavesValuesData> record = SaveJson::Read(text, error);
  if (!record) {
    if (error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  const std::string printed = SaveJson::Print(*record);
  const std::optional<SavesValuesData> again = SaveJson::Read(printed, error);
  if (!again || !(*again == *record) || SaveJson::Print(*again) != printed) std::abort();

  const std::vector<uint8_t> file = record->Encode();
  SavesValuesData back;
  if (SavesValuesData::Decode(file, back, error) != SavesValuesData::Outcome::Loaded) std::abort();
  if (!(back == *record)) std::abort();
  return 0;
}
