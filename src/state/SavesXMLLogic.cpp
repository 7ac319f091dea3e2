#include "state/SavesXMLLogic.h"

#include <exception>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Durability.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "state/SaveLimits.h"

namespace {

constexpr std::string_view kNoSaveFile = "Файл сохранений не найден";
// Beside the save file, a file that could not be read before a write replaced it.
constexpr std::string_view kUnreadableSuffix = ".unreadable";

// The record last read from or written to the save file, with the file's identity then: a read
// that finds the file unchanged takes it instead of reading and decoding the file again (the
// level select loads the record once for each of its buttons).
struct Known {
  engine::FileSystem::Identity identity;
  SavesValuesData record;
  uint64_t checkedInBatch = 0;  // the file batch (frame) in which the identity was last looked at
};

std::optional<Known>& Remembered() {
  static std::optional<Known> known;
  return known;
}

// Looked at once a frame: the folder is locked to this game, whose own writes update the record.
const SavesValuesData* Unchanged(const std::string& file) {
  std::optional<Known>& known = Remembered();
  if (!known || file != SavesXMLLogic::path()) return nullptr;
  const uint64_t batch = engine::FileSystem::OpenBatch();
  if (batch != 0 && known->checkedInBatch == batch) return &known->record;
  const auto identity = engine::FileSystem::IdentityOf(file);
  if (!identity || *identity != known->identity) return nullptr;
  known->checkedInBatch = batch;
  return &known->record;
}

void Remember(const std::string& file, const SavesValuesData& record) {
  if (file != SavesXMLLogic::path()) return;
  if (const auto identity = engine::FileSystem::IdentityOf(file))
    Remembered() = Known{*identity, record, engine::FileSystem::OpenBatch()};
  else
    Remembered().reset();
}

// Whether a write would replace something there that is not a record we can read: a player's
// file we fail to read must not be destroyed without a copy.
bool HoldsSomethingUnread(const std::string& file) {
  if (Unchanged(file)) return false;
  const engine::FileSystem::Read read =
      engine::FileSystem::ReadRegularFile(file, kMaxSaveFileBytes);
  if (read.status != engine::FileSystem::Read::Status::Read) {
    return read.status == engine::FileSystem::Read::Status::Refused;
  }
  SavesValuesData ignored;
  std::string error;
  const auto* begin = reinterpret_cast<const uint8_t*>(read.bytes.data());
  return SavesValuesData::Decode({begin, read.bytes.size()}, ignored, error) !=
         SavesValuesData::Outcome::Loaded;
}

// The record the file does not hold yet: its write failed, or its flush has not been reported.
struct Pending {
  std::optional<SavesValuesData> record;
  uint64_t flush = 0;
  bool failed = false;
};

Pending& Unsaved() {
  static Pending pending;
  return pending;
}

// Why no write may be made, when none may.
std::string& Refusal() {
  static std::string why;
  return why;
}

// Takes the platform's report on the pending record's flush into account.
void Settle() {
  Pending& pending = Unsaved();
  if (!pending.record || pending.failed) return;
  switch (engine::Durability::Of(pending.flush)) {
    case engine::Durability::State::Lasting:
      pending.record.reset();
      break;
    case engine::Durability::State::Failed:
      pending.failed = true;
      engine::Log::Error(kNoSaveFile);
      engine::Log::Error(SavesXMLLogic::path() + ": not written: the flush to storage failed");
      break;
    case engine::Durability::State::Flushing:
      break;
  }
}

void Store(SavesValuesData data) {
  Pending& pending = Unsaved();
  if (!Refusal().empty()) {
    engine::Log::Error(kNoSaveFile);
    engine::Log::Error(SavesXMLLogic::path() + ": not written: " + Refusal());
    pending = {std::move(data), 0, true};
    return;
  }
  if (!SavesXMLLogic::WriteFile(SavesXMLLogic::path(), data)) {
    pending = {std::move(data), 0, true};
    return;
  }
  const uint64_t flush = engine::Durability::AfterWrite();
  if (flush == 0) {
    pending = {};
  } else {
    pending = {std::move(data), flush, false};
    Settle();
  }
}

}  // namespace

const std::string& SavesXMLLogic::path() {
  static const std::string file = engine::DataFolder::Path() + "/save.atgame";
  return file;
}

void SavesXMLLogic::SavesValues(const SaveValue& saveVal) {
  try {
    Store(SavesValuesData(saveVal));
  } catch (...) {  // WriteFile catches its own; this covers copying the record
    engine::Log::Error(kNoSaveFile);
  }
}

std::optional<SavesValuesData> SavesXMLLogic::LoadSave() {
  std::optional<SavesValuesData> copy;
  LoadSave([&copy](const SavesValuesData& record) { copy = record; });
  return copy;
}

bool SavesXMLLogic::LoadSave(const std::function<void(const SavesValuesData&)>& take) {
  Settle();
  if (const Pending& pending = Unsaved(); pending.record) {
    take(*pending.record);
    return true;
  }
  if (const SavesValuesData* known = Unchanged(path())) {
    take(*known);
    return true;
  }
  const auto before = engine::FileSystem::IdentityOf(path());
  std::optional<SavesValuesData> record = ReadFile(path());
  if (!record) return false;
  if (before && engine::FileSystem::IdentityOf(path()) == before)
    Remembered() = Known{*before, *record, engine::FileSystem::OpenBatch()};
  take(*record);
  return true;
}

bool SavesXMLLogic::Exists() {
  Settle();
  if (Unsaved().record) return true;
  // A link counts as a file, whether or not it leads anywhere: it is the player's, never ours to
  // replace with a fresh record.
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path(), ignored));
}

SaveStatus SavesXMLLogic::Status() {
  Settle();
  if (!Refusal().empty()) return SaveStatus::NotSaved;  // said from the start, before any write
  const Pending& pending = Unsaved();
  if (!pending.record) return SaveStatus::Saved;
  return pending.failed ? SaveStatus::NotSaved : SaveStatus::Saving;
}

void SavesXMLLogic::WritePending() {
  Settle();
  if (Unsaved().record) {
    try {
      Store(*Unsaved().record);
    } catch (...) {
      engine::Log::Error(kNoSaveFile);
    }
  }
}

void SavesXMLLogic::RefuseWrites(std::string why) {
  Refusal() = std::move(why);
}

void SavesXMLLogic::ForgetPending() {
  Unsaved() = {};
  Refusal().clear();
  Remembered().reset();
}

void SavesXMLLogic::RemoveStaleTemporaries() {
  engine::FileSystem::RemoveTemporaries(path());
}

bool SavesXMLLogic::WriteFile(const std::string& file, const SavesValuesData& data) {
  std::string failure;
  try {
    const std::vector<uint8_t> bytes = data.Encode();
    if (bytes.size() > kMaxSaveFileBytes) {
      failure = std::to_string(bytes.size()) + " bytes, more than a save file may hold (" +
                std::to_string(kMaxSaveFileBytes) + ")";
    } else {
      const engine::FileSystem::Replaced replaced = engine::FileSystem::ReplaceFile(
          file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
          HoldsSomethingUnread(file) ? kUnreadableSuffix : std::string_view());
      failure = replaced.error;
      if (failure.empty() && !replaced.keptAs.empty()) {
        engine::Log::Error(file + ": could not be read, kept as " + replaced.keptAs +
                           "; a new record is written in its place");
      }
    }
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown failure";
  }
  if (failure.empty()) {
    Remember(file, data);
    return true;
  }
  // A failed write is reported with the missing-file line, then its cause.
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
        // Decode puts its reason into failure. Broken leaves both switches and reaches the shared
        // log lines below, while OtherRoot returns at once and logs nothing.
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
