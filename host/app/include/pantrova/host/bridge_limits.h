#pragma once
// Bounds of the host's bridge, each with the answer it produces.
#include <chrono>
#include <cstddef>

#include <string_view>

namespace pantrova::host {

// One queue of worker threads. Tasks with the same key run one after another,
// in order; `waitingPerKey` caps the tasks of one key that wait.
struct WorkQueueSpec {
  std::string_view name;
  unsigned workers;
  unsigned waitingLimit;
  unsigned waitingPerKey;
};

// Work queues: slow prints never hold up the hub or the secrets. Calls beyond
// a queue's waiting limit answer "The host is too busy…".
// Prints to one printer go one after another (a printer takes one connection
// at a time); prints to different printers run side by side.
inline constexpr WorkQueueSpec kPrintQueue{"printing", 16, 64, 8};
inline constexpr WorkQueueSpec kPrinterListQueue{"printer-list", 1, 8, 8};
inline constexpr WorkQueueSpec kHubQueue{"hub", 1, 8, 8};
inline constexpr WorkQueueSpec kSecretQueue{"secrets", 2, 32, 32};
// Worker commands that name no queue of their own.
inline constexpr WorkQueueSpec kGeneralQueue{"general", 4, 32, 32};

// Arguments larger than this (their JSON text) are refused before they are read.
inline constexpr std::size_t kArgumentsLimitBytes = 64 << 10;
// A receipt is kilobytes; raster logos and QR codes make it hundreds at most.
inline constexpr std::size_t kPrintArgumentsLimitBytes = 8 << 20;

// The page gives up on a call after this and rejects it.
inline constexpr std::chrono::seconds kAnswerWithin{30};
// A print may wait behind every print queued for its printer, each bounded by
// the 30-second connect and send limits.
inline constexpr std::chrono::seconds kPrintAnswerWithin{30 * (kPrintQueue.waitingPerKey + 2)};

// Bridge values nested deeper than this are refused by the page before posting
// (the web process's own message encoding fails on very deep values).
inline constexpr int kBridgeDepthLimit = 32;

}  // namespace pantrova::host
