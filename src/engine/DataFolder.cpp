/*
 * Keeps one process-wide path in a function-local static, created on first use, so it exists
 * before any caller needs it.
 */
#include "engine/DataFolder.h"

namespace engine {
namespace {
std::string& Storage() {
  static std::string path = ".";
  return path;
}
}  // namespace

const std::string& DataFolder::Path() {
  return Storage();
}

void DataFolder::Set(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  Storage() = std::move(path);
}

}  // namespace engine
