// Sealed text = Base64 of the DPAPI blob: CryptProtectData for the current user,
// with the program's own entropy so other programs of the user cannot open it.
// Link with crypt32.
#include <windows.h>
#include <wincrypt.h>

#include <optional>
#include <vector>

#include "pantrova/platform/secret_protector.h"

namespace pantrova::platform {

namespace {

constexpr const char* kCannotOpen = "The sealed text is damaged or was sealed for another user";
constexpr const char* kCannotSeal = "The text could not be sealed";
// Mixed into the encryption, so the same bytes are needed to open a text. Changing them makes
// everything sealed before unreadable.
constexpr char kEntropy[] = "com.pantrova.pos secret v1";

// The blob only borrows the memory, so data must outlive it. The const is cast away because
// DATA_BLOB has no const form; the calls here use these blobs as input only.
DATA_BLOB blobOf(const void* data, std::size_t size) {
  return DATA_BLOB{static_cast<DWORD>(size), static_cast<BYTE*>(const_cast<void*>(data))};
}

// Returns an empty string on failure, which is unambiguous because a DPAPI blob is never empty.
std::string toBase64(const DATA_BLOB& blob) {
  DWORD size = 0;
  const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
  // The first call only measures, and counts the NUL; the second sets size to the characters
  // without it. Three bytes give 5, then 4.
  if (!CryptBinaryToStringA(blob.pbData, blob.cbData, flags, nullptr, &size)) return {};
  std::string text(size, '\0');
  if (!CryptBinaryToStringA(blob.pbData, blob.cbData, flags, text.data(), &size)) return {};
  text.resize(size);  // without the terminating NUL
  return text;
}

std::optional<std::vector<BYTE>> fromBase64(std::string_view text) {
  DWORD size = 0;
  const auto length = static_cast<DWORD>(text.size());
  // Empty text must be stopped here: the API takes a length of 0 to mean a NUL-terminated string
  // and would read on past the view.
  if (text.empty() || !CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr)) {
    return std::nullopt;
  }
  std::vector<BYTE> bytes(size);
  if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr, nullptr)) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

class DpapiSecretProtector final : public SecretProtector {
 public:
  SecretOutcome protect(std::string_view text) override {
    DATA_BLOB in = blobOf(text.data(), text.size());
    // The - 1 leaves out the terminating NUL; unprotect has to pass the same length.
    DATA_BLOB entropy = blobOf(kEntropy, sizeof kEntropy - 1);
    DATA_BLOB out{};
    // CRYPTPROTECT_UI_FORBIDDEN makes the call fail where it would otherwise show a prompt.
    if (!CryptProtectData(&in, L"Pantrova POS secret", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
      return SecretOutcome::failed(kCannotSeal);
    }
    std::string sealed = toBase64(out);
    // DPAPI allocates the output and the caller frees it with LocalFree. That happens before the
    // result is checked, so a failed conversion does not leak it.
    LocalFree(out.pbData);
    return sealed.empty() ? SecretOutcome::failed(kCannotSeal) : SecretOutcome::done(std::move(sealed));
  }

  SecretOutcome unprotect(std::string_view sealed) override {
    auto bytes = fromBase64(sealed);
    if (!bytes) return SecretOutcome::failed(kCannotOpen);
    DATA_BLOB in = blobOf(bytes->data(), bytes->size());
    DATA_BLOB entropy = blobOf(kEntropy, sizeof kEntropy - 1);
    DATA_BLOB out{};
    // Fails for another user, for different entropy and for altered data alike, hence the one
    // message for all.
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
      return SecretOutcome::failed(kCannotOpen);
    }
    std::string text(reinterpret_cast<const char*>(out.pbData), out.cbData);
    // Wipes the plain text before the memory goes back to the heap; unlike a plain memset, this
    // call is not optimised away.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return SecretOutcome::done(std::move(text));
  }
};

}  // namespace

// DPAPI keeps the key with the user's Windows profile: no key file, no folder.
std::unique_ptr<SecretProtector> userSecretProtector(const std::filesystem::path&) {
  return std::make_unique<DpapiSecretProtector>();
}

}  // namespace pantrova::platform
