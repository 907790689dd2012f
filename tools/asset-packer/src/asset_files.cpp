/*
 * Walks a folder tree and pairs each regular file with its request path, then sorts the pairs
 * because directory iteration has no fixed order.
 */
#include "asset_files.h"

#include <algorithm>

namespace pantrova::packer {

std::vector<AssetFile> collectAssetFiles(const std::filesystem::path& root) {
  std::vector<AssetFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // generic_string uses forward slashes on every platform, so brand/mark.svg under root becomes
    // "/brand/mark.svg".
    const auto relative = std::filesystem::relative(entry.path(), root).generic_string();
    files.push_back({"/" + relative, entry.path()});
  }
  std::sort(files.begin(), files.end(),
            [](const AssetFile& a, const AssetFile& b) { return a.requestPath < b.requestPath; });
  return files;
}

}  // namespace pantrova::packer
