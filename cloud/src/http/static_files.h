#pragma once
// The built counter UI for browser use: files by normalised path, the entry
// page for in-window routes (a path without an extension), 404 for a missing
// file, and the desktop host's security policy on every answer.
#include <filesystem>

#include "http/beast.h"

namespace pantrova::cloud::http {

class StaticFiles {
 public:
  explicit StaticFiles(std::filesystem::path root) : root_(std::move(root)) {}
  BeastResponse serve(const BeastRequest& request, const std::string& decodedPath) const;

 private:
  std::filesystem::path root_;
};

}  // namespace pantrova::cloud::http
