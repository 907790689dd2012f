#include "http/request_id.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

namespace pantrova::cloud::http {

std::string newRequestId() {
  // Not a secret: unique and short is enough; time first so ids sort by time.
  static std::atomic<std::uint32_t> sequence{std::random_device{}()};
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  char text[40];
  std::snprintf(text, sizeof text, "req_%011llx%08x", static_cast<unsigned long long>(millis),
                sequence.fetch_add(1, std::memory_order_relaxed));
  return text;
}

}  // namespace pantrova::cloud::http
