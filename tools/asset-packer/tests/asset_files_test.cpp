/*
 * Builds a small folder tree on disk and checks what collectAssetFiles makes of it: the paths,
 * their order and that each entry leads to a real file.
 */
#include "asset_files.h"

#include <fstream>

#include <gtest/gtest.h>

namespace pantrova::packer {
namespace {

class AssetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps cases apart. The same path can come up again in a later run, so
    // leftovers are removed before use, as an old file would appear as an extra entry.
    root_ = std::filesystem::temp_directory_path() /
            ("asset-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void write(const std::string& relative) {
    const auto file = root_ / relative;
    // An output stream does not create missing folders, so "brand/icon-192.png" needs brand made
    // first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << relative;
  }

  std::filesystem::path root_;
};

TEST_F(AssetFolder, NestedFilesBecomeSortedRequestPaths) {
  // Listed out of order on purpose, so the expected result holds only if the function sorts.
  for (const char* file : {"index.html", "brand/icon-192.png", "assets/index-b.js", "assets/engine-a.wasm",
                           "brand/apple-touch-icon.png"}) {
    write(file);
  }
  // A folder without files must add no entry of its own.
  std::filesystem::create_directories(root_ / "empty-folder");

  std::vector<std::string> paths;
  for (const AssetFile& file : collectAssetFiles(root_)) {
    paths.push_back(file.requestPath);
    EXPECT_TRUE(std::filesystem::is_regular_file(file.file)) << file.file;
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"/assets/engine-a.wasm", "/assets/index-b.js",
                                             "/brand/apple-touch-icon.png", "/brand/icon-192.png",
                                             "/index.html"}));
}

}  // namespace
}  // namespace pantrova::packer
