#pragma once
// Where the secret protector's key comes from: the desktop's Secret Service
// where there is one, else the checked key file in the data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "key_file.h"

namespace pantrova::platform {

inline constexpr const char* kKeyFileName = "secret-key";

struct KeySet {
  std::vector<SecretKey> keys;  // the first seals; every one opens
  std::string failure;          // one sentence when there is no key
};

// The key file alone, made on first use.
KeySet keyFileKeys(const std::filesystem::path& dataFolder);

// The keyring's key. A key file found beside it moves into the keyring (and
// the file goes), so what it sealed stays readable; a key file with another
// key (made while the keyring was away) is kept for opening. Without a
// reachable keyring, or when it cannot keep the key: the key file.
KeySet keyringKeys(const std::filesystem::path& dataFolder);

}  // namespace pantrova::platform
