// pictile-scramble FOLDER: scrambles FOLDER/Level_p/text/q.txt, or FOLDER/Resources/Level_p/...,
// in place.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/StartOperation.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it is there. Inside the block, argc ==
  // 2 can only mean that help was asked for, which selects standard output and status 0.
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fprintf(
        argc == 2 ? stdout : stderr,
        "usage: pictile-scramble FOLDER\n"
        "Scrambles every FOLDER/Level_p/text/q.txt (p 0..59, q 11..34) in place, or\n"
        "FOLDER/Resources/Level_p/text/q.txt when FOLDER has its levels there. Running it\n"
        "twice gives the plain files back. Exits 1 when a file is refused or not\n"
        "written, or when there is none to scramble.\n");
    return argc == 2 ? 0 : 2;
  }
  // With an error code passed in, is_directory returns false for a path it cannot examine instead
  // of throwing, so such a path gets the same message as a plain file.
  std::error_code error;
  if (!std::filesystem::is_directory(argv[1], error)) {
    std::fprintf(stderr, "pictile-scramble: %s is not a folder\n", argv[1]);
    return 1;
  }
  std::string why;
  const std::optional<std::string> levels = StartOperation::FindLevels(argv[1], why);
  if (!levels) {
    std::fprintf(stderr, "pictile-scramble: %s\n", why.c_str());
    return 1;
  }
  const StartOperation::Outcome outcome = StartOperation(*levels).StartCoding();
  // With 3 scrambled and 1 failed the line reads "3 files scrambled in", the folder, then ", 1
  // file left as it was".
  const auto files = [](int n) { return std::to_string(n) + (n == 1 ? " file" : " files"); };
  engine::Log::Info(files(outcome.scrambled) + " scrambled in " + *levels +
                    (outcome.failed
                         ? ", " + files(outcome.failed) +
                               (outcome.failed == 1 ? " left as it was" : " left as they were")
                         : ""));
  if (outcome.scrambled == 0 && outcome.failed == 0)
    std::fprintf(stderr, "pictile-scramble: no word files (Level_p/text/11.txt to 34.txt) in %s\n",
                 levels->c_str());
  // Success needs both halves: one failed file gives 1 even if the others were scrambled, and so
  // does a folder with nothing to scramble.
  return outcome.failed == 0 && outcome.scrambled > 0 ? 0 : 1;
}
