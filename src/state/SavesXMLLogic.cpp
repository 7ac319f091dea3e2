#include "state/SavesXMLLogic.h"

#include <exception>
#include <string_view>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "state/SaveLimits.h"

namespace {

constexpr std::string_view kNoSaveFile = "Файл сохранений не найден";

}  // namespace

const std::string& SavesXMLLogic::path() {
  static const std::string file = engine::DataFolder::Path() + "/save.atgame";
  return file;
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
  try {
    WriteFile(path(), SavesValuesData(saveVal));
  } catch (...) {  // WriteFile catches its own; this covers copying the record
    engine::Log::Error(kNoSaveFile);
  }
}

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
  return ReadFile(path());
}

bool SavesXMLLogic::WriteFile(const std::string& file, const SavesValuesData& data) {
  std::string failure;
  try {
    const std::vector<uint8_t> bytes = data.Encode();
    failure = engine::FileSystem::ReplaceFile(
                  file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})
                  .error;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown failure";
  }
  if (failure.empty()) return true;
  // The game has always reported a failed write with the missing-file line.
  engine::Log::Error(kNoSaveFile);
  engine::Log::Error(file + ": not written: " + failure);
  return false;
}

std::optional<SavesValuesData> SavesXMLLogic::ReadFile(const std::string& file) {
  std::string failure;
  try {
    const engine::FileSystem::Read read =
        engine::FileSystem::ReadRegularFile(file, kMaxSaveFileBytes);
    switch (read.status) {
      case engine::FileSystem::Read::Status::Missing:
        engine::Log::Error(kNoSaveFile);
        return std::nullopt;
      case engine::FileSystem::Read::Status::Refused:
        failure = read.error;
        break;
      case engine::FileSystem::Read::Status::Read: {
        const auto* begin = reinterpret_cast<const uint8_t*>(read.bytes.data());
        SavesValuesData data;
        switch (SavesValuesData::Decode({begin, read.bytes.size()}, data, failure)) {
          case SavesValuesData::Outcome::Loaded:
            return data;
          case SavesValuesData::Outcome::OtherRoot:
            return std::nullopt;
          case SavesValuesData::Outcome::Broken:
            break;
        }
        break;
      }
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // A file we cannot read is treated as no file at all.
  engine::Log::Error(kNoSaveFile);
  engine::Log::Error(file + ": unreadable: " + failure);
  return std::nullopt;
}
