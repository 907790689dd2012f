#pragma once
#include <span>
#include <string_view>
#include <unordered_map>

#include "assets/embedded_asset.h"

namespace pantrova::host {

inline constexpr std::string_view kEntryPage = "/index.html";

// The embedded files by request path, indexed once at start.
class AssetTable {
 public:
  explicit AssetTable(std::span<const EmbeddedAsset> entries);

  const EmbeddedAsset* find(std::string_view path) const;

  // The file a request is answered with: the file itself; the entry page for
  // "/" and for in-window routes such as /floor or /cds/, so that a reload
  // keeps the route; nullptr (404) for a missing file that has an extension
  // or a path that cannot name a file.
  const EmbeddedAsset* resolve(std::string_view requestPath) const;

  std::size_t size() const { return byPath_.size(); }

 private:
  std::unordered_map<std::string_view, const EmbeddedAsset*> byPath_;
};

}  // namespace pantrova::host
