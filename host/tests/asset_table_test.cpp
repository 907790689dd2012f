/*
 * Follows a request from its raw spelling to the bytes behind it: first normalisation of the path,
 * then the table's choice of an entry, then decompression of that entry. The last two use the
 * fixture's table, whose entries were compressed from known text. Each stage signals refusal in
 * its result, with nullopt or a null pointer.
 */
#include "assets/asset_table.h"

#include <string>

#include <gtest/gtest.h>

#include "assets/asset_codec.h"
#include "assets/request_path.h"
#include "asset_fixture.h"

namespace pantrova::host {
namespace {

// Escapes are decoded before dot segments are resolved: "/%2e%2e/%2E%2E/index.html" becomes
// "/../../index.html" and then "/index.html". A malformed or cut escape and an encoded NUL give
// nullopt instead of a guess.
TEST(RequestPath, NormalisesTheWayTheTableSpellsPaths) {
  struct Case {
    const char* raw;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"/index.html", "/index.html"},
      {"", "/"},
      {"/", "/"},
      {"//assets///index-3f.js", "/assets/index-3f.js"},
      {"/assets/./index-3f.js", "/assets/index-3f.js"},
      {"/brand/../index.html", "/index.html"},
      {"/../../etc/passwd", "/etc/passwd"},  // never above the root
      {"/%2e%2e/%2E%2E/index.html", "/index.html"},
      {"/fonts/inter%2Dlatin.woff2", "/fonts/inter-latin.woff2"},
      {"/floor?table=4#top", "/floor"},
      {"/cds/", "/cds"},
      {"/bad%zzescape", std::nullopt},
      {"/cut%4", std::nullopt},
      {"/nul%00.js", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(normaliseRequestPath(c.raw), c.path);
  }
}

TEST_F(SmallTable, ResolvesFilesRoutesAndMisses) {
  const auto list = entries();
  const AssetTable table(list);
  struct Case {
    const char* request;
    const char* served;  // nullptr: 404
  };
  const Case cases[] = {
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/assets/index-3f.js", "/assets/index-3f.js"},
      {"/assets//engine-9c.wasm", "/assets/engine-9c.wasm"},
      {"/floor", "/index.html"},  // in-window routes survive a reload
      {"/cds/", "/index.html"},
      {"/orders/running/42", "/index.html"},
      {"/assets/index-old.js", nullptr},  // a file the table lacks
      {"/brand/missing.png", nullptr},
      {"/.env", nullptr},
      {"/bad%zz", nullptr},
  };
  // In these rows an unknown path without a dot falls back to the entry page, while one with a dot
  // in its last segment is a miss, so a lost script is not answered with HTML.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const EmbeddedAsset* asset = table.resolve(c.request);
    if (c.served == nullptr) {
      EXPECT_EQ(asset, nullptr);
    } else {
      ASSERT_NE(asset, nullptr);
      EXPECT_EQ(asset->path, c.served);
    }
  }
}

TEST_F(SmallTable, DecompressesToTheRecordedBytesOnly) {
  const auto list = entries();
  EXPECT_EQ(decompressAsset(list[2]), std::string("\0asm\1\0\0\0", 8));

  EmbeddedAsset wrongSize = list[1];
  // The stream is intact here; the disagreement with the recorded size alone must refuse it.
  wrongSize.rawSize -= 1;
  EXPECT_EQ(decompressAsset(wrongSize), std::nullopt);

  EmbeddedAsset cut = list[1];
  // Here the size is right but the stream ends three bytes early, so it cannot be completed.
  cut.size -= 3;
  EXPECT_EQ(decompressAsset(cut), std::nullopt);
}

}  // namespace
}  // namespace pantrova::host
