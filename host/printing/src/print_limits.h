#pragma once
// Time limits of the raw TCP print, in one place.
#include <chrono>
#include <cstdint>

namespace pantrova::printing::internal {

// The caller's limit bounds the connect and every single send. 0 would mean an
// endless wait, so it is raised to the minimum like any other small value.
inline constexpr std::chrono::milliseconds kMinPrintTimeLimit{500};
inline constexpr std::chrono::milliseconds kMaxPrintTimeLimit{30000};

constexpr std::chrono::milliseconds clampedPrintTimeLimit(std::uint32_t timeoutMs) {
  const std::chrono::milliseconds asked{timeoutMs};
  if (asked < kMinPrintTimeLimit) return kMinPrintTimeLimit;
  if (asked > kMaxPrintTimeLimit) return kMaxPrintTimeLimit;
  return asked;
}

}  // namespace pantrova::printing::internal
