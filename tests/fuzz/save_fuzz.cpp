// libFuzzer target: the save reader on any bytes. It must never crash, hang or overreach; and a
// record it accepts must write and read back as the same record.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "nrbf/Reader.h"
#include "state/SavesValuesData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);

  // The codec alone, knowing nothing of the record: every reference it keeps resolves.
  const nrbf::Reader::Result read = nrbf::Reader::Read(bytes);
  if (read.graph) {
    for (const auto& entry : read.graph->objects) {
      for (const nrbf::Value& value : entry.second.values) {
        if (value.IsReference() && !read.graph->Resolve(value)) std::abort();
      }
    }
  }

  SavesValuesData record;
  std::string error;
  if (SavesValuesData::Decode(bytes, record, error) != SavesValuesData::Outcome::Loaded) return 0;
  const std::vector<uint8_t> written = record.Encode();
  SavesValuesData back;
  if (SavesValuesData::Decode(written, back, error) != SavesValuesData::Outcome::Loaded)
    std::abort();
  if (!(back == record) || back.Encode() != written) std::abort();
  return 0;
}
