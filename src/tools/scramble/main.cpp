// pictile-scramble DATA_FOLDER: scrambles DATA_FOLDER/Resources/Level_p/text/q.txt in place.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "content/StartOperation.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fprintf(argc == 2 ? stdout : stderr,
                 "usage: pictile-scramble DATA_FOLDER\n"
                 "Scrambles every DATA_FOLDER/Resources/Level_p/text/q.txt (p 0..59, q 11..34)\n"
                 "in place. Running it twice gives the plain files back.\n");
    return argc == 2 ? 0 : 2;
  }
  if (!std::filesystem::is_directory(argv[1])) {
    std::fprintf(stderr, "pictile-scramble: %s is not a folder\n", argv[1]);
    return 1;
  }
  StartOperation(argv[1]).StartCoding();
  return 0;
}
