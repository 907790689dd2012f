/*
 * Makes random credentials and the forms in which they are stored. Tokens and pairing codes get a
 * plain SHA-256, which is the same each time, so a row can be found by its hash. PINs and card ids
 * get PBKDF2 with a fresh salt, so equal secrets give different records and each candidate must be
 * tested with verifySlowHash.
 */
#include "auth/secrets.h"

#include <array>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "auth/limits.h"
#include "pantrova/text/hex.h"

namespace pantrova::cloud::auth {
namespace {

std::vector<unsigned char> randomBytes(int count) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
  // Failure throws, because the buffer would otherwise still hold its initial zeros and pass for a
  // credential.
  if (RAND_bytes(bytes.data(), count) != 1) throw std::runtime_error("[auth] no random bytes");
  return bytes;
}

// Gathers bits and writes one character per six, without padding. A 32-byte token has 256 bits: 42
// characters take 252, and the last 4, shifted left by 2, make the 43rd.
std::string base64Url(const std::vector<unsigned char>& bytes) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    value = (value << 8) | byte;
    bits += 8;
    while (bits >= 6) {
      out.push_back(alphabet[(value >> (bits - 6)) & 63]);
      bits -= 6;
    }
  }
  if (bits > 0) out.push_back(alphabet[(value << (6 - bits)) & 63]);
  return out;
}

std::string pbkdf2(const std::string& secret, const std::string& salt, int iterations) {
  std::array<unsigned char, 32> derived{};
  PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                    iterations, EVP_sha256(), static_cast<int>(derived.size()), derived.data());
  return text::toHex(derived);
}

}  // namespace

std::string randomToken() { return base64Url(randomBytes(kTokenBytes)); }

std::string randomCode(std::string_view alphabet, std::size_t length) {
  // Bytes at or above the largest multiple of the alphabet's size are
  // rejected, so every character is equally likely.
  const unsigned limit = 256 - 256 % alphabet.size();
  std::string code;
  // With 36 characters, 256 % 36 is 4, so the limit is 252 and bytes 252 to 255 are dropped. A
  // round can therefore yield too few characters, and the loop draws again.
  while (code.size() < length) {
    for (unsigned char byte : randomBytes(static_cast<int>(length))) {
      if (byte < limit && code.size() < length) code.push_back(alphabet[byte % alphabet.size()]);
    }
  }
  return code;
}

std::string randomPairingCode() {
  return randomCode("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", static_cast<std::size_t>(kPairingCodeLength));
}

std::string tokenHash(const std::string& token) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest.data());
  return text::toHex(digest);
}

std::string slowHash(const std::string& secret) {
  auto saltBytes = randomBytes(kSaltBytes);
  // The salt goes into the hash as its hex text, not as raw bytes; verifySlowHash passes that same
  // text back.
  std::string salt = text::toHex(saltBytes);
  return "pbkdf2-sha256$" + std::to_string(kSlowHashIterations) + "$" + salt + "$" +
         pbkdf2(secret, salt, kSlowHashIterations);
}

// The iteration count comes from the record, so records made under another kSlowHashIterations can
// still be checked.
bool verifySlowHash(const std::string& secret, const std::string& stored) {
  // After a failed search, npos + 1 wraps to 0 and the next one starts over, so all three
  // positions are tested before use.
  auto first = stored.find('$'), second = stored.find('$', first + 1), third = stored.find('$', second + 1);
  if (first == std::string::npos || second == std::string::npos || third == std::string::npos) return false;
  if (stored.substr(0, first) != "pbkdf2-sha256") return false;
  int iterations = std::stoi(stored.substr(first + 1, second - first - 1));
  auto expected = stored.substr(third + 1);
  auto actual = pbkdf2(secret, stored.substr(second + 1, third - second - 1), iterations);
  // CRYPTO_memcmp needs equal lengths, hence the size test first; its time does not depend on
  // where the two differ.
  return actual.size() == expected.size() && CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

}  // namespace pantrova::cloud::auth
