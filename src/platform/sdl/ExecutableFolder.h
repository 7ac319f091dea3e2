#pragma once
#include <string>

namespace platform {
// The folder of the running executable, ending in a separator; "./" when unknown.
std::string ExecutableFolder();
}  // namespace platform
