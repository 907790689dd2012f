#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace pantrova::platform {

// The program's per-user data folder: $XDG_DATA_HOME/<appId>, by default
// ~/.local/share/<appId> (Windows: the local application-data folder). It holds
// the web view's storage, the hub's files and the secret key.
std::filesystem::path userDataFolder(std::string_view appId);

// Makes `folder` (with its parents) readable by the user alone; the failure
// sentence, or empty when the folder exists.
std::string makePrivateFolder(const std::filesystem::path& folder);

}  // namespace pantrova::platform
