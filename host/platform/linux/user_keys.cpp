/*
 * Decides which secret keys the host works with, taking them from the desktop keyring or from the
 * key file in the data folder. keyringKeys looks in the keyring first, compares it with a key file
 * found beside it and moves or creates a key as needed; when the keyring cannot serve, it ends in
 * keyFileKeys. A result holds either keys, in order of use, or a failure sentence.
 */
#include "user_keys.h"

#include <unistd.h>

#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "pantrova/platform/user_data_folder.h"
#include "pantrova/text/hex.h"
#include "secret_service_key.h"

namespace pantrova::platform {

namespace {

std::string toHex(const SecretKey& key) { return text::toHex(std::span<const unsigned char>(key.data(), key.size())); }

std::optional<SecretKey> fromHex(std::string_view hex) {
  SecretKey key;
  // The length is checked first, so the copy below fills the key exactly, with no byte left unset.
  if (hex.size() != key.size() * 2) return std::nullopt;
  const auto bytes = text::fromHex(hex);
  if (!bytes) return std::nullopt;
  std::copy(bytes->begin(), bytes->end(), key.begin());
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
  // Damaged text turns into no key, which never equals `key`, so it counts as not kept.
  if (back.status != ServiceLookup::Status::Found || fromHex(back.value) != key) {
    why = "did not give the secret key back";
    return false;
  }
  return true;
}

}  // namespace

KeySet keyFileKeys(const std::filesystem::path& dataFolder) {
  // The folder must exist and be private before a key is written into it.
  if (std::string failure = makePrivateFolder(dataFolder); !failure.empty()) return {{}, failure};
  KeyFileResult file = loadOrCreateKeyFile(dataFolder / kKeyFileName);
  if (!file.key) return {{}, file.failure};
  return {{*file.key}, {}};
}

KeySet keyringKeys(const std::filesystem::path& dataFolder) {
  // Having no session bus is no fault, so the key file is used without the message fallBack
  // prints.
  if (!sessionBusExpected()) return keyFileKeys(dataFolder);
  const std::filesystem::path keyFile = dataFolder / kKeyFileName;
  const ServiceLookup lookup = lookupServiceKey(dataFolder);
  if (lookup.status == ServiceLookup::Status::Unreachable) {
    return fallBack(dataFolder, "cannot be reached (" + lookup.reason + ")");
  }
  const std::optional<KeyFileResult> existing = readExistingKeyFile(keyFile);
  // Stopping here keeps an unreadable key file from being passed over in silence while another key
  // takes its place.
  if (existing && !existing->key) return {{}, existing->failure};  // something else sits at the key's path

  if (lookup.status == ServiceLookup::Status::Found) {
    const auto key = fromHex(lookup.value);
    if (!key) return {{}, "The secret key in the desktop keyring is damaged"};
    if (!existing) return {{*key}, {}};
    // With the same key in both places the file adds nothing and goes; with two different ones the
    // keyring's key comes first and seals, and the file's key stays for opening.
    if (*existing->key == *key) {
      ::unlink(keyFile.c_str());
      return {{*key}, {}};
    }
    return {{*key, *existing->key}, {}};
  }

  // The keyring answered but holds no key. A key from the file is taken over, so that what it
  // sealed can still be opened; random bytes are drawn only when there is no file.
  SecretKey key;
  if (existing) {
    key = *existing->key;
  } else if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    return {{}, "No random bytes for the secret key"};
  }
  std::string why;
  // On failure a freshly drawn key is dropped, and the key file supplies the key instead.
  if (!keptInKeyring(dataFolder, key, why)) return fallBack(dataFolder, why);
  // The file goes only after the keyring has given the key back, so the key is never without a
  // place.
  if (existing) ::unlink(keyFile.c_str());
  return {{key}, {}};
}

}  // namespace pantrova::platform
