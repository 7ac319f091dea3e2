// libFuzzer target: the script parser on any text. It must never crash or hang; a refusal says
// why, and the commands of an accepted script keep the order of their lines.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto commands = ParseScript(text, error);
  if (!commands) {
    if (error.empty()) std::abort();
    return 0;
  }
  int line = 0;
  for (const ScriptCommand& command : *commands) {
    if (command.line <= line) std::abort();
    line = command.line;
  }
  return 0;
}
