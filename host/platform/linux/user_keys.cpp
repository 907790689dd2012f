#include "user_keys.h"

#include <unistd.h>

#include <openssl/rand.h>

#include <cstdio>
#include <optional>

#include "pantrova/platform/user_data_folder.h"
#include "secret_service_key.h"

namespace pantrova::platform {

namespace {

std::string toHex(const SecretKey& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : key) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::optional<SecretKey> fromHex(std::string_view text) {
  SecretKey key;
  if (text.size() != key.size() * 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int high = digit(text[2 * i]);
    const int low = digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return key;
}

KeySet fallBack(const std::filesystem::path& dataFolder, std::string_view why) {
  std::fprintf(stderr, "[host] the desktop keyring %.*s; the secret key file is used\n", static_cast<int>(why.size()),
               why.data());
  return keyFileKeys(dataFolder);
}

// Stores `key` and reads it back: only a key the keyring really returns counts.
bool keptInKeyring(const std::filesystem::path& dataFolder, const SecretKey& key, std::string& why) {
  if (std::string failure = storeServiceKey(dataFolder, toHex(key)); !failure.empty()) {
    why = "could not keep the secret key (" + failure + ")";
    return false;
  }
  const ServiceLookup back = lookupServiceKey(dataFolder);
  if (back.status != ServiceLookup::Status::Found || fromHex(back.value) != key) {
    why = "did not give the secret key back";
    return false;
  }
  return true;
}

}  // namespace

KeySet keyFileKeys(const std::filesystem::path& dataFolder) {
  if (std::string failure = makePrivateFolder(dataFolder); !failure.empty()) return {{}, failure};
  KeyFileResult file = loadOrCreateKeyFile(dataFolder / kKeyFileName);
  if (!file.key) return {{}, file.failure};
  return {{*file.key}, {}};
}

KeySet keyringKeys(const std::filesystem::path& dataFolder) {
  if (!sessionBusExpected()) return keyFileKeys(dataFolder);
  const std::filesystem::path keyFile = dataFolder / kKeyFileName;
  const ServiceLookup lookup = lookupServiceKey(dataFolder);
  if (lookup.status == ServiceLookup::Status::Unreachable) {
    return fallBack(dataFolder, "cannot be reached (" + lookup.reason + ")");
  }
  const std::optional<KeyFileResult> existing = readExistingKeyFile(keyFile);
  if (existing && !existing->key) return {{}, existing->failure};  // something else sits at the key's path

  if (lookup.status == ServiceLookup::Status::Found) {
    const auto key = fromHex(lookup.value);
    if (!key) return {{}, "The secret key in the desktop keyring is damaged"};
    if (!existing) return {{*key}, {}};
    if (*existing->key == *key) {
      ::unlink(keyFile.c_str());
      return {{*key}, {}};
    }
    return {{*key, *existing->key}, {}};
  }

  SecretKey key;
  if (existing) {
    key = *existing->key;
  } else if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    return {{}, "No random bytes for the secret key"};
  }
  std::string why;
  if (!keptInKeyring(dataFolder, key, why)) return fallBack(dataFolder, why);
  if (existing) ::unlink(keyFile.c_str());
  return {{key}, {}};
}

}  // namespace pantrova::platform
