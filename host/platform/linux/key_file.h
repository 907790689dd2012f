#pragma once
// The per-user key of the secret protector: 32 random bytes in a file of mode
// 0600, made on first use.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pantrova::platform {

using SecretKey = std::array<std::uint8_t, 32>;

struct KeyFileResult {
  std::optional<SecretKey> key;
  std::string failure;  // one sentence when there is no key
};

// Reads the key file, making it first when it does not exist yet. Two copies
// racing to make it end up with the same key.
KeyFileResult loadOrCreateKeyFile(const std::filesystem::path& file);

// The key file's key, checked the same way; none when there is no file.
std::optional<KeyFileResult> readExistingKeyFile(const std::filesystem::path& file);

}  // namespace pantrova::platform
