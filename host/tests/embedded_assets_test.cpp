// Checks the asset table this build generated from the user interface's
// production output.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "assets/asset_codec.h"
#include "assets/asset_table.h"

namespace pantrova::host {
namespace {

TEST(EmbeddedAssets, EveryEntryDecompressesToItsRecordedSize) {
  // Without this an empty table would pass, because the loop would have nothing to check.
  ASSERT_FALSE(embeddedAssets().empty());
  for (const EmbeddedAsset& asset : embeddedAssets()) {
    SCOPED_TRACE(std::string(asset.path));
    const auto raw = decompressAsset(asset);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->size(), asset.rawSize);
    EXPECT_TRUE(asset.path.starts_with("/")) << asset.path;
  }
}

TEST(EmbeddedAssets, EverythingTheEntryPageLoadsIsInTheTable) {
  const AssetTable table(embeddedAssets());
  const EmbeddedAsset* entry = table.find(kEntryPage);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->contentType, "text/html; charset=utf-8");
  // value() throws if the page does not decompress, which fails the test.
  const std::string page = decompressAsset(*entry).value();
  EXPECT_NE(page.find("id=\"root\""), std::string::npos);

  // Captures src and href values that start with a slash: src="/assets/a.js" gives /assets/a.js.
  // The re delimiter is needed because the pattern itself contains a parenthesis followed by a
  // quote.
  const std::regex reference(R"re((?:src|href)="(/[^"]+)")re");
  int references = 0;
  for (std::sregex_iterator it(page.begin(), page.end(), reference), end; it != end; ++it, ++references) {
    const std::string path = (*it)[1];
    SCOPED_TRACE(path);
    // find() is used because resolve() can fall back to the entry page and hide a missing file.
    EXPECT_NE(table.find(path), nullptr);
  }
  // Guards against a pattern that matches nothing and so checks nothing.
  EXPECT_GT(references, 0);
}

TEST(EmbeddedAssets, TheEngineIsServedAsWebAssembly) {
  int engines = 0;
  for (const EmbeddedAsset& asset : embeddedAssets()) {
    if (!asset.path.ends_with(".wasm")) continue;
    ++engines;
    // Browsers refuse to compile WebAssembly while streaming it unless it has this type.
    EXPECT_EQ(asset.contentType, "application/wasm") << asset.path;
  }
  EXPECT_GE(engines, 1);
}

}  // namespace
}  // namespace pantrova::host
