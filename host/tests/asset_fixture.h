/*
 * Keeps paths, types and compressed bytes in parallel vectors, filled by the constructor through
 * add(), and builds entries over them on request for the tests that derive from it.
 */
#pragma once
// A small asset table of real Brotli entries, made the way the packer makes them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/embedded_asset.h"
#include "brotli_compress.h"

namespace pantrova::host {

class SmallTable : public ::testing::Test {
 protected:
  SmallTable() {
    add("/index.html", "text/html; charset=utf-8", "<div id=\"root\"></div>");
    add("/assets/index-3f.js", "text/javascript; charset=utf-8", "export const ready = true;");
    // The explicit length matters: built from the literal alone, the string would end at its
    // leading NUL and be empty.
    add("/assets/engine-9c.wasm", "application/wasm", std::string("\0asm\1\0\0\0", 8));
    add("/brand/favicon-32.png", "image/png", "\x89PNG");
  }

  void add(std::string path, std::string type, std::string raw) {
    paths_.push_back(std::move(path));
    types_.push_back(std::move(type));
    compressed_.push_back(packer::brotliCompress(raw));
    rawSizes_.push_back(raw.size());
  }

  // The entries point into compressed_, so take them after the last add(), which may move the
  // strings, and do not use them beyond the fixture's life.
  std::vector<EmbeddedAsset> entries() const {
    std::vector<EmbeddedAsset> list;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      list.push_back({paths_[i], types_[i], reinterpret_cast<const unsigned char*>(compressed_[i].data()),
                      compressed_[i].size(), rawSizes_[i]});
    }
    return list;
  }

  std::vector<std::string> paths_, types_, compressed_;
  std::vector<std::size_t> rawSizes_;
};

}  // namespace pantrova::host
