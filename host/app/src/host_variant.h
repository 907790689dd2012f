#pragma once
// What differs between the product and its test build. Each executable links
// exactly one definition: production_variant.cpp or testing_variant.cpp, so
// the product holds no test-page code at all.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_response.h"
#include "host_config.h"
#include "pantrova/host/command_registry.h"

namespace pantrova::host {

struct HostVariant {
  std::string startPath;  // where the main window opens: "/index.html"
  bool consoleToStdout = false;
  // Answers a request path before the embedded table does; none: the table answers.
  std::function<std::optional<AssetResponse>(std::string_view path)> pageOverride;
  // Commands of this build beside the product's; none: the product's only.
  std::function<void(CommandRegistry&)> addCommands;
  // The print dialog answers itself, printing PDFs into this folder; none: it waits for the cashier.
  std::optional<std::filesystem::path> printFolder;
};

HostVariant hostVariant(const HostConfig& config);

}  // namespace pantrova::host
