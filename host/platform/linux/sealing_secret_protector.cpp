// Sealed text = Base64 of: version byte ‖ 12-byte nonce ‖ ciphertext ‖ 16-byte tag,
// AES-256-GCM under the user's key, the version byte authenticated too.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "pantrova/platform/secret_protector.h"
#include "user_keys.h"

namespace pantrova::platform {

namespace {

// Stored in front of each sealed text and compared by open(), so a change of layout needs a new
// number and a branch for the old one.
constexpr std::uint8_t kFormatVersion = 1;
// Matches OpenSSL's default nonce length for GCM; the init calls below rely on that and pass no
// length of their own.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr const char* kCannotOpen = "The sealed text is damaged or was sealed for another user";
constexpr const char* kCannotSeal = "The text could not be sealed";

using Bytes = std::vector<std::uint8_t>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string toBase64(const Bytes& bytes) {
  // One byte more than the Base64 itself, for the NUL that EVP_EncodeBlock appends: 34 bytes need
  // 4 * 12 = 48 characters, so 49 are reserved and 48 kept.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                   static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(size));
  return text;
}

std::optional<Bytes> fromBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  Bytes bytes(text.size() / 4 * 3);
  const int size = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
  if (size < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  // For those 48 characters, ending in "==", the decoder reports 36 bytes; less 2 that is the
  // original 34. Left in, the zero bytes would shift where open() looks for the tag.
  bytes.resize(static_cast<std::size_t>(size) - padding);
  return bytes;
}

std::optional<Bytes> seal(const SecretKey& key, std::string_view text) {
  Bytes out(1 + kNonceSize + text.size() + kTagSize);
  out[0] = kFormatVersion;
  std::uint8_t* nonce = out.data() + 1;
  std::uint8_t* cipher = nonce + kNonceSize;
  // A nonce must not repeat under the same key, so it is random for each call and travels in the
  // clear inside the result.
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;
  CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  const bool ok =
      context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
      EVP_EncryptUpdate(context.get(), nullptr, &length, out.data(), 1) == 1 &&
      EVP_EncryptUpdate(context.get(), cipher, &length, reinterpret_cast<const std::uint8_t*>(text.data()),
                        static_cast<int>(text.size())) == 1 &&
      EVP_EncryptFinal_ex(context.get(), cipher + length, &length) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          cipher + text.size()) == 1;
  return ok ? std::optional<Bytes>(std::move(out)) : std::nullopt;
}

std::optional<std::string> open(const SecretKey& key, const Bytes& sealed) {
  // Anything under 1 + 12 + 16 = 29 bytes cannot hold the fixed parts, and would make the unsigned
  // cipherSize wrap round.
  if (sealed.size() < 1 + kNonceSize + kTagSize || sealed[0] != kFormatVersion) return std::nullopt;
  const std::uint8_t* nonce = sealed.data() + 1;
  const std::uint8_t* cipher = nonce + kNonceSize;
  const std::size_t cipherSize = sealed.size() - 1 - kNonceSize - kTagSize;
  Bytes tag(cipher + cipherSize, cipher + cipherSize + kTagSize);
  std::string text(cipherSize, '\0');
  CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  // The expected tag is set before the final step, which compares it. A wrong key, a changed
  // version byte or altered ciphertext fails there, and the text decrypted so far is dropped.
  const bool ok =
      context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
      EVP_DecryptUpdate(context.get(), nullptr, &length, sealed.data(), 1) == 1 &&
      EVP_DecryptUpdate(context.get(), reinterpret_cast<std::uint8_t*>(text.data()), &length, cipher,
                        static_cast<int>(cipherSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<std::uint8_t*>(text.data()) + length, &length) == 1;
  return ok ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

using KeyLoader = std::function<KeySet()>;

// Seals with the first key of the set but opens with whichever fits, so texts sealed under a later
// key in the set stay readable. Where the keys come from is left to the loader, which runs on
// first use and not at construction.
class SealingSecretProtector final : public SecretProtector {
 public:
  explicit SealingSecretProtector(KeyLoader loader) : loader_(std::move(loader)) {}

  SecretOutcome protect(std::string_view text) override {
    const KeySet keys = loadKeys();
    if (keys.keys.empty()) return SecretOutcome::failed(keys.failure);
    // The order of the set matters here: putting another key in front changes what new texts are
    // sealed under.
    const auto sealed = seal(keys.keys.front(), text);
    return sealed ? SecretOutcome::done(toBase64(*sealed)) : SecretOutcome::failed(kCannotSeal);
  }

  SecretOutcome unprotect(std::string_view sealed) override {
    const auto bytes = fromBase64(sealed);
    if (!bytes) return SecretOutcome::failed(kCannotOpen);
    const KeySet keys = loadKeys();
    if (keys.keys.empty()) return SecretOutcome::failed(keys.failure);
    // The tag check tells whether a key fits. With keys A and B, a text sealed under B fails with
    // A, then opens with B; only when none fits is the text refused.
    for (const SecretKey& key : keys.keys) {
      if (auto text = open(key, *bytes)) return SecretOutcome::done(std::move(*text));
    }
    return SecretOutcome::failed(kCannotOpen);
  }

 private:
  // Loaded once; a failure is tried again on the next call (the folder may
  // become writable). Loading is one at a time, so that two first calls never
  // make two keys; nothing it does waits without bound (the key file is opened
  // without blocking, the keyring answers within the bus's time limit).
  KeySet loadKeys() {
    // Held while the loader runs, so a second caller waits and then finds the cached set. The
    // loader must not call back into this object, as the mutex is not recursive.
    std::lock_guard lock(mutex_);
    if (!keys_.keys.empty()) return keys_;
    KeySet loaded = loader_();
    // An empty set is not cached, since emptiness is what marks the keys as not yet loaded.
    if (!loaded.keys.empty()) keys_ = loaded;
    return loaded;
  }

  KeyLoader loader_;
  std::mutex mutex_;
  KeySet keys_;
};

}  // namespace

std::unique_ptr<SecretProtector> userSecretProtector(const std::filesystem::path& dataFolder) {
  // The path is captured by value because the loader runs later, when the caller's reference may
  // be gone.
  return std::make_unique<SealingSecretProtector>([dataFolder] { return keyringKeys(dataFolder); });
}

std::unique_ptr<SecretProtector> keyFileSecretProtector(const std::filesystem::path& dataFolder) {
  return std::make_unique<SealingSecretProtector>([dataFolder] { return keyFileKeys(dataFolder); });
}

}  // namespace pantrova::platform
