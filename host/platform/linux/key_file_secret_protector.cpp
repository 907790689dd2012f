// Sealed text = Base64 of: version byte ‖ 12-byte nonce ‖ ciphertext ‖ 16-byte tag,
// AES-256-GCM under the user's key file, the version byte authenticated too.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>
#include <vector>

#include "key_file.h"
#include "pantrova/platform/secret_protector.h"
#include "pantrova/platform/user_data_folder.h"

namespace pantrova::platform {

namespace {

// First byte of every sealed text. open() refuses any other value, so raising it makes texts
// sealed earlier unreadable unless open() learns to take both.
constexpr std::uint8_t kFormatVersion = 1;
// 12 bytes is the length OpenSSL's GCM expects by default, which is why neither seal() nor open()
// sets one; another size needs an EVP_CTRL_GCM_SET_IVLEN call in both.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// Under another name the old key would not be found, a new one would be made, and texts sealed
// before would no longer open.
constexpr const char* kKeyFileName = "secret-key";
constexpr const char* kCannotOpen = "The sealed text is damaged or was sealed for another user";
constexpr const char* kCannotSeal = "The text could not be sealed";

using Bytes = std::vector<std::uint8_t>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string toBase64(const Bytes& bytes) {
  // EVP_EncodeBlock ends its output with a NUL, hence the extra byte that the resize cuts off
  // again: 29 bytes give 4 * 10 = 40 characters in a buffer of 41.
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
  // 40 characters ending in one '=' decode to 30 bytes; dropping 1 gives back the 29 that were
  // encoded.
  bytes.resize(static_cast<std::size_t>(size) - padding);
  return bytes;
}

std::optional<Bytes> seal(const SecretKey& key, std::string_view text) {
  // Sized once and not resized later, so the pointers into it stay valid. A 5-byte text takes 1 +
  // 12 + 5 + 16 = 34 bytes.
  Bytes out(1 + kNonceSize + text.size() + kTagSize);
  out[0] = kFormatVersion;
  std::uint8_t* nonce = out.data() + 1;
  std::uint8_t* cipher = nonce + kNonceSize;
  // Drawn anew for each text: a nonce used twice under one key breaks GCM. It also makes equal
  // texts seal differently.
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;
  CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  // The order matters: the update with a null output feeds the version byte as additional data and
  // must precede the text, and the tag can be fetched only after the final step.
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
  // The size check must come before the subtraction below, which is unsigned and would wrap. The
  // least is 29 bytes, an empty text.
  if (sealed.size() < 1 + kNonceSize + kTagSize || sealed[0] != kFormatVersion) return std::nullopt;
  const std::uint8_t* nonce = sealed.data() + 1;
  const std::uint8_t* cipher = nonce + kNonceSize;
  const std::size_t cipherSize = sealed.size() - 1 - kNonceSize - kTagSize;
  Bytes tag(cipher + cipherSize, cipher + cipherSize + kTagSize);
  std::string text(cipherSize, '\0');
  CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int length = 0;
  // Decryption fills the text before the tag is compared in the final step, so the text may leave
  // this function only when the whole chain succeeded.
  const bool ok =
      context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
      EVP_DecryptUpdate(context.get(), nullptr, &length, sealed.data(), 1) == 1 &&
      EVP_DecryptUpdate(context.get(), reinterpret_cast<std::uint8_t*>(text.data()), &length, cipher,
                        static_cast<int>(cipherSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<std::uint8_t*>(text.data()) + length, &length) == 1;
  return ok ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

class KeyFileSecretProtector final : public SecretProtector {
 public:
  explicit KeyFileSecretProtector(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

  SecretOutcome protect(std::string_view text) override {
    const KeyFileResult key = loadKey();
    if (!key.key) return SecretOutcome::failed(key.failure);
    const auto sealed = seal(*key.key, text);
    return sealed ? SecretOutcome::done(toBase64(*sealed)) : SecretOutcome::failed(kCannotSeal);
  }

  SecretOutcome unprotect(std::string_view sealed) override {
    // Decoding comes first, so malformed Base64 is refused without reading or making a key file.
    const auto bytes = fromBase64(sealed);
    if (!bytes) return SecretOutcome::failed(kCannotOpen);
    const KeyFileResult key = loadKey();
    if (!key.key) return SecretOutcome::failed(key.failure);
    auto text = open(*key.key, *bytes);
    return text ? SecretOutcome::done(std::move(*text)) : SecretOutcome::failed(kCannotOpen);
  }

 private:
  // Read once; a failure is tried again on the next call (the folder may become
  // writable). The lock guards the cached key only, never the file's reading:
  // copies racing to make the file end up with the same key.
  KeyFileResult loadKey() {
    {
      // The inner block releases the mutex before the file work; still held, it would be locked a
      // second time below by the same thread.
      std::lock_guard lock(mutex_);
      if (key_) return {key_, {}};
    }
    // The folder has to exist first, since a new key is written to a temporary file beside its
    // final place.
    if (std::string failure = makePrivateFolder(dataFolder_); !failure.empty()) return {std::nullopt, failure};
    KeyFileResult result = loadOrCreateKeyFile(dataFolder_ / kKeyFileName);
    std::lock_guard lock(mutex_);
    // When two first calls overlap, the earlier one's key stays cached and is not replaced.
    if (result.key && !key_) key_ = result.key;
    return result;
  }

  std::filesystem::path dataFolder_;
  std::mutex mutex_;
  std::optional<SecretKey> key_;
};

}  // namespace

std::unique_ptr<SecretProtector> userSecretProtector(const std::filesystem::path& dataFolder) {
  return std::make_unique<KeyFileSecretProtector>(dataFolder);
}

}  // namespace pantrova::platform
