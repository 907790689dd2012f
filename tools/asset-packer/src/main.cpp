// asset-packer <folder> <output.cpp>: the user interface's build output as the
// host's embedded asset table, each file Brotli-compressed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "asset_files.h"
#include "brotli_compress.h"
#include "content_types.h"
#include "table_writer.h"

namespace {

std::string readWhole(const std::filesystem::path& file) {
  // Binary mode stops newline translation, so the bytes and the raw size recorded from them match
  // the file on every platform.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The table keeps the sorted order from collectAssetFiles. Any file that cannot be read or
// compressed throws, so the result is never a partial list.
std::vector<pantrova::packer::PackedAsset> pack(const std::filesystem::path& root) {
  std::vector<pantrova::packer::PackedAsset> assets;
  for (const auto& file : pantrova::packer::collectAssetFiles(root)) {
    const std::string raw = readWhole(file.file);
    assets.push_back({file.requestPath, std::string(pantrova::packer::contentTypeFor(file.requestPath)),
                      pantrova::packer::brotliCompress(raw), raw.size()});
  }
  return assets;
}

// Written beside the target and renamed, so an interrupted run leaves no half table.
void writeTable(const std::filesystem::path& output, const std::vector<pantrova::packer::PackedAsset>& assets) {
  // The suffix is added to the full name, which keeps both files in one folder and the rename
  // within one file system.
  const auto partial = std::filesystem::path(output.string() + ".partial");
  {
    // Truncation discards what an interrupted earlier run may have left under this name.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    pantrova::packer::writeAssetTable(out, assets);
    // Buffered data may fail only when flushed, and a failed open or earlier write shows here as
    // well, so this one check covers them all.
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  // The stream was closed at the end of its block; Windows would refuse to rename a file that is
  // still open.
  std::filesystem::rename(partial, output);
}

}  // namespace

// Exits with 2 for wrong usage, 1 for any failure and 0 on success, so a build step can stop on
// it.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: asset-packer <folder> <output.cpp>\n";
    return 2;
  }
  try {
    const std::filesystem::path root = argv[1];
    // Checked before any packing, so pointing the tool at the wrong folder leaves an existing
    // output file untouched.
    if (!std::filesystem::is_regular_file(root / "index.html")) {
      std::cerr << "asset-packer: " << root.string() << " has no index.html\n";
      return 1;
    }
    const auto assets = pack(root);
    writeTable(argv[2], assets);
    std::cout << "asset-packer: " << assets.size() << " files from " << root.string() << "\n";
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "asset-packer: " << error.what() << "\n";
    return 1;
  }
}
