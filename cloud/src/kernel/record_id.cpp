/*
 * Fills 16 bytes at random, then overwrites the front with the time and sets the version and
 * variant bits before printing them as hex.
 */
#include "kernel/record_id.h"

#include <array>
#include <cstdio>

#include <openssl/rand.h>

namespace pantrova::cloud::kernel {

std::string newRecordId(TimePoint at) {
  std::array<unsigned char, 16> bytes{};
  RAND_bytes(bytes.data(), static_cast<int>(bytes.size()));
  auto millis = static_cast<std::uint64_t>(epochMillis(at));
  // Highest byte first (shifts 40, 32, ... 0), so that comparing the texts compares the
  // milliseconds.
  for (int i = 0; i < 6; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(millis >> (40 - 8 * i));
  bytes[6] = static_cast<unsigned char>(0x70 | (bytes[6] & 0x0f));
  // Keeps the low 6 random bits under the variant: 0xff becomes 0xbf.
  bytes[8] = static_cast<unsigned char>(0x80 | (bytes[8] & 0x3f));
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace pantrova::cloud::kernel
