// pictile-save dump FILE: prints the save file FILE as JSON.
// pictile-save write FILE: reads that JSON on standard input and writes FILE from it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/FileSystem.h"
#include "engine/FolderLock.h"
#include "state/SaveLimits.h"
#include "state/SavesValuesData.h"
#include "state/SavesXMLLogic.h"
#include "tools/save/SaveJson.h"

namespace {

// Help that was asked for goes to standard output with exit code 0. After wrong arguments it goes
// to standard error with 2, which keeps them apart from the 1 of a failed dump or write.
int Usage(bool asked) {
  std::fprintf(asked ? stdout : stderr,
               "usage: pictile-save dump FILE    print the save file FILE as JSON\n"
               "       pictile-save write FILE   write FILE from the JSON on standard input\n"
               "The JSON holds the ten fields of the save file under their names in the file.\n"
               "write refuses anything else, and writes nothing while the game runs with FILE's\n"
               "folder as its data folder; a refused FILE is left as it was.\n");
  return asked ? 0 : 2;
}

// Reads at most kMaxSaveFileBytes and decodes them. The JSON goes to standard output only after
// decoding has succeeded, so a failed dump leaves that output empty.
int Dump(const std::string& file) {
  const engine::FileSystem::Read read =
      engine::FileSystem::ReadRegularFile(file, kMaxSaveFileBytes);
  if (read.status != engine::FileSystem::Read::Status::Read) {
    std::fprintf(stderr, "pictile-save: cannot read %s: %s\n", file.c_str(),
                 read.status == engine::FileSystem::Read::Status::Missing ? "there is no such file"
                                                                          : read.error.c_str());
    return 1;
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(read.bytes.data()),
                                       read.bytes.size());
  SavesValuesData data;
  std::string error;
  switch (SavesValuesData::Decode(bytes, data, error)) {
    case SavesValuesData::Outcome::Loaded:
      std::fputs(SaveJson::Print(data).c_str(), stdout);
      return 0;
    case SavesValuesData::Outcome::OtherRoot:
      std::fprintf(stderr, "pictile-save: %s holds an object of another class, not a save\n",
                   file.c_str());
      return 1;
    case SavesValuesData::Outcome::Broken:
      // Only this outcome leaves the switch; it shares the message below, which carries the
      // decoder's reason.
      break;
  }
  std::fprintf(stderr, "pictile-save: %s is not a readable save file: %s\n", file.c_str(),
               error.c_str());
  return 1;
}

// Standard input whole; false when it cannot be read or holds more than `maxBytes`.
bool ReadInput(std::string& text, size_t maxBytes, std::string& error) {
  char buffer[1 << 16];
  size_t n;
  // A short read is not yet the end; only 0 is, and it stands for both the end of input and an
  // error, which ferror tells apart below.
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    // Tested before appending, so text never grows beyond maxBytes; input of exactly maxBytes is
    // accepted.
    if (text.size() + n > maxBytes) {
      error = "more than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    text.append(buffer, n);
  }
  if (std::ferror(stdin)) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// Goes from input to file in a fixed order: read, check, find the real file, lock its folder,
// write. Each step returns 1 on failure, so WriteFile is reached only with a complete record and
// the lock taken.
int Write(const std::string& file) {
  std::string text;
  std::string error;
  if (!ReadInput(text, kMaxSaveFileBytes, error)) {
    std::fprintf(stderr, "pictile-save: standard input %s; %s left as it was\n", error.c_str(),
                 file.c_str());
    return 1;
  }
  const std::optional<SavesValuesData> data = SaveJson::Read(text, error);
  if (!data) {
    std::fprintf(stderr, "pictile-save: %s; %s left as it was\n", error.c_str(), file.c_str());
    return 1;
  }
  // The game holds the lock of its data folder while it runs, and may write at any moment.
  const std::optional<std::string> target = engine::FileSystem::FollowLinks(file, error);
  if (!target) {
    std::fprintf(stderr, "pictile-save: %s not written: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  // The folder is that of the file the links lead to, not of the link. With a link in one folder
  // to a save in another, it is the second one whose lock matters.
  std::string folder = std::filesystem::path(*target).parent_path().string();
  // A bare file name has an empty parent path, which means the current folder.
  if (folder.empty()) folder = ".";
  // Declared outside the switch so that it lives until the function returns, after the write. In a
  // narrower scope it would be gone before WriteFile runs.
  engine::FolderLock lock;
  switch (engine::FolderLock::Take(folder, lock, error)) {
    case engine::FolderLock::Outcome::Taken:
      break;
    case engine::FolderLock::Outcome::Held:
      std::fprintf(stderr,
                   "pictile-save: the game is running with the folder %s; %s left as it was\n",
                   folder.c_str(), file.c_str());
      return 1;
    // Not being able to take the lock also prevents the write, since it is then unknown whether
    // the game is running.
    case engine::FolderLock::Outcome::Failed:
    case engine::FolderLock::Outcome::Unwritable:
      std::fprintf(stderr, "pictile-save: %s not written: %s\n", file.c_str(), error.c_str());
      return 1;
  }
  if (!SavesXMLLogic::WriteFile(file, *data)) {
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
  // Both commands need exactly one file, so a missing or an extra argument gets the usage text
  // before the command is looked at.
  if (argc != 3) return Usage(false);
  const std::string command = argv[1];
  if (command == "dump") return Dump(argv[2]);
  if (command == "write") return Write(argv[2]);
  return Usage(false);
}
