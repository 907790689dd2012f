#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

// Every bound of the hub's HTTP transport, each with the one answer it produces.
// Memory per request stays under the header block plus one read plus the body.
namespace pantrova::hub::limits {

inline constexpr std::uint16_t kHubPort = 7070;
inline constexpr int kListenBacklog = 128;

// Connections beyond this many in service: 503 with no body, then closed.
inline constexpr int kMaxRequestsInService = 200;
// Accepting failed, or a peer of another address family: pause, then accept again.
inline constexpr std::chrono::milliseconds kAcceptRetryPause{50};

inline constexpr std::size_t kReceiveChunkBytes = 8192;
// One receive call that waits longer: 400 "The request could not be read".
inline constexpr std::chrono::milliseconds kReceiveTimeLimit{10000};
// One send call that waits longer: the answer is dropped with its connection.
inline constexpr std::chrono::seconds kSendTimeLimit{10};

// The header block must end (blank line included) within this many bytes: 400.
inline constexpr std::size_t kMaxHeaderBlockBytes = 16384;
// Header block not complete this long after taking up the connection: 400.
inline constexpr std::chrono::seconds kHeaderDeadline{10};
// Content-Length above this: 413 "Too large", before any byte of the body is read.
inline constexpr std::size_t kMaxBodyBytes = 262144;
// Whole request not complete this long after taking up the connection: 400.
inline constexpr std::chrono::seconds kRequestDeadline{20};

// The time limits of one connection as the hub runs them; tests of the limits
// give shorter ones, so they wait for no real 20 s deadline.
struct ConnectionDeadlines {
  std::chrono::milliseconds header = kHeaderDeadline;
  std::chrono::milliseconds request = kRequestDeadline;
  std::chrono::milliseconds receive = kReceiveTimeLimit;
  std::chrono::milliseconds send = kSendTimeLimit;
};

// x-hub-ts further than this from the hub's clock, either way: 401.
inline constexpr std::int64_t kMaxClockDifferenceMs = 300000;

}  // namespace pantrova::hub::limits
