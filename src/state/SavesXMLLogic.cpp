#include "state/SavesXMLLogic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view kNoSaveFile = "Файл сохранений не найден";

std::string ErrnoText(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// Writes bytes to a new file beside `file`, flushes it to disk and renames it over `file`, so
// `file` holds the old record or the new one and never a part. Returns what failed, or "".
std::string ReplaceFile(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::string temp = file + ".tmp-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return ErrnoText("cannot create a temporary file");
  auto fail = [&](const char* step, bool open) {
    std::string what = ErrnoText(step);
    if (open) close(fd);
    unlink(temp.c_str());
    return what;
  };
  // A replaced file keeps its permissions.
  struct stat old;
  if (stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write", true);
    }
    written += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) return fail("fsync", true);
  if (close(fd) != 0) return fail("close", false);
  if (rename(temp.c_str(), file.c_str()) != 0) return fail("rename", false);
  // The rename is on disk once the folder is; a folder that cannot be synced still has it.
  const int folder = open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return {};
}

enum class ReadStatus { Read, Missing, Failed };

ReadStatus ReadWholeFile(const std::string& file, std::vector<uint8_t>& bytes,
                         std::string& failure) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    failure = ErrnoText("open");
    return ReadStatus::Failed;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    failure = ErrnoText("stat");
  } else if (!S_ISREG(info.st_mode)) {
    failure = "not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > SavesXMLLogic::kMaxFileBytes) {
    failure = std::to_string(info.st_size) + " bytes, too large for a save file";
  } else {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = ErrnoText("read");
        break;
      }
      if (n == 0) break;  // shrank while we read: what we have is what there is
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  close(fd);
  return failure.empty() ? ReadStatus::Read : ReadStatus::Failed;
}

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
    failure = ReplaceFile(file, data.Encode());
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
    std::vector<uint8_t> bytes;
    switch (ReadWholeFile(file, bytes, failure)) {
      case ReadStatus::Missing:
        engine::Log::Error(kNoSaveFile);
        return std::nullopt;
      case ReadStatus::Failed:
        break;
      case ReadStatus::Read: {
        SavesValuesData data;
        switch (SavesValuesData::Decode(bytes, data, failure)) {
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
