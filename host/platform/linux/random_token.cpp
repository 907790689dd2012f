/*
 * Turns random bytes from OpenSSL into a hex token, or returns an empty string when the generator
 * reports failure.
 */
#include "pantrova/platform/random_token.h"

#include <openssl/rand.h>

#include <span>
#include <vector>

#include "pantrova/text/hex.h"

namespace pantrova::platform {

std::string randomToken(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) return {};
  return text::toHex(std::span<const unsigned char>(raw));
}

}  // namespace pantrova::platform
