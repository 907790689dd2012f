/*
 * Indexes the embedded files by path and resolves a request in order: normalise, look for the
 * exact file, then fall back to the entry page.
 */
#include "assets/asset_table.h"

#include "assets/request_path.h"

namespace pantrova::host {

AssetTable::AssetTable(std::span<const EmbeddedAsset> entries) {
  byPath_.reserve(entries.size());
  // Keys and pointers refer into the caller's entries, which must outlive the table; for a
  // duplicate path, emplace keeps the first.
  for (const EmbeddedAsset& entry : entries) byPath_.emplace(entry.path, &entry);
}

const EmbeddedAsset* AssetTable::find(std::string_view path) const {
  const auto found = byPath_.find(path);
  return found == byPath_.end() ? nullptr : found->second;
}

const EmbeddedAsset* AssetTable::resolve(std::string_view requestPath) const {
  const auto path = normaliseRequestPath(requestPath);
  if (!path) return nullptr;
  if (*path == "/") return find(kEntryPage);
  if (const EmbeddedAsset* file = find(*path)) return file;
  return hasFileExtension(*path) ? nullptr : find(kEntryPage);
}

}  // namespace pantrova::host
