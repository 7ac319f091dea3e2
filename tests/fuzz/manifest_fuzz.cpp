// libFuzzer target: the asset manifest, and the index built from what it names. It must never
// crash or overreach; every accepted line is a path inside the asset folder; and every listed
// file resolves to itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/AssetIndex.h"
#include "platform/files/AssetManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto files = platform::AssetManifest::Parse(text, error);
  if (!files) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (files->empty()) std::abort();
  for (const std::string& file : *files) {
    if (!platform::AssetManifest::IsAssetPath(file) || file.front() == '/' ||
        file.find("/../") != std::string::npos || file.starts_with("../"))
      std::abort();
  }
  const engine::AssetIndex index(*files);
  for (const std::string& file : *files) {
    if (index.Resolve(file) != file) std::abort();
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    for (const engine::AssetIndex::Kind kind :
         {engine::AssetIndex::Kind::Text, engine::AssetIndex::Kind::Picture}) {
      for (const std::string_view under : index.Under(folder, kind)) {
        if (!under.starts_with(folder) || under.find('/', folder.size()) != std::string_view::npos)
          std::abort();
      }
    }
  }
  return 0;
}
