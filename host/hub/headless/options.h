#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "pantrova/hub/transport_limits.h"

namespace pantrova::hub::headless {

struct Options {
  std::uint16_t port = limits::kHubPort;
  std::filesystem::path dataDir;  // the hub folder itself
  std::string outletId;
  std::string lanKey;
};

// Why the hub will not start with these arguments; exit code 2.
struct Refusal {
  std::string message;
};

// --port P --data-dir DIR --outlet ID [--lan-key-file FILE]; the key comes from
// that file or from PANTROVA_HUB_LAN_KEY, never from the command line, where
// every user of the computer could read it.
[[nodiscard]] std::variant<Options, Refusal> parseOptions(int argc, char** argv);

}  // namespace pantrova::hub::headless
