#include <fstream>
#include <iterator>
#include <system_error>

#include "pantrova/hub/hub_persistence.h"

namespace pantrova::hub {
namespace {

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace

HubState loadHubState(const std::filesystem::path& folder) {
  const auto file = folder / kStateFileName;
  const auto text = readWhole(file);
  if (!text) return {};
  HubState state;
  if (parseHubState(*text, state)) return state;
  std::error_code ignored;  // the hub starts empty whether or not the file could be moved aside
  std::filesystem::rename(file, folder / kDamagedStateName, ignored);
  return {};
}

}  // namespace pantrova::hub
