#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace pantrova::packer {

struct AssetFile {
  std::string requestPath;  // "/assets/index-3f2a.js"
  std::filesystem::path file;
};

// Every regular file under `root`, as request paths sorted byte-wise so that
// the generated table is the same on every machine.
std::vector<AssetFile> collectAssetFiles(const std::filesystem::path& root);

}  // namespace pantrova::packer
