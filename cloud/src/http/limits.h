#pragma once
// Every bound of the HTTP and WebSocket server, with the answer it gives.
#include <chrono>
#include <cstddef>

namespace pantrova::cloud::http {

// Larger request bodies: 413 "PAYLOAD_TOO_LARGE".
inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// Larger request heads (request line + headers): 431, connection closed.
inline constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
// A request not fully read within this time: the connection is closed.
inline constexpr std::chrono::seconds kReadDeadline{30};
// An idle keep-alive connection is closed after this time without a request.
inline constexpr std::chrono::seconds kIdleDeadline{60};
// A response not written within this time: the connection is closed.
inline constexpr std::chrono::seconds kWriteDeadline{30};
// After a refusal (413, 431, …) the client may still be sending: what it sends
// is read and dropped for this long, or up to this many bytes, before the
// close, so the close does not reset the connection before the answer is read.
inline constexpr std::chrono::seconds kRefusalLingerDeadline{5};
inline constexpr std::size_t kRefusalLingerBytes = 16 * 1024 * 1024;
// Connections beyond this are closed as soon as they are accepted.
inline constexpr std::size_t kMaxConnections = 1024;
// Paths longer than this: 414 "URI_TOO_LONG".
inline constexpr std::size_t kMaxTargetBytes = 4096;
// JSON bodies and live frames nested deeper than this (objects and arrays):
// 400 "VALIDATION_FAILED" for a body, the frame ignored on a live socket.
// Kept far below what a worker's stack could copy or compare.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Largest WebSocket frame a client may send (ping frames are tiny): closed as "too big".
inline constexpr std::size_t kMaxWsMessageBytes = 64 * 1024;
// Events waiting for one socket; a socket that falls further behind is dropped.
inline constexpr std::size_t kMaxWsQueuedEvents = 256;
// Kernel send buffer of a live socket, so that a counter that stops reading
// shows up in the event queue (and gets dropped) instead of in megabytes of buffer.
inline constexpr int kWsSendBufferBytes = 64 * 1024;
// WebSocket handshake and close deadline.
inline constexpr std::chrono::seconds kWsHandshakeDeadline{15};
// Live sockets of one paired device: a further one closes the device's oldest
// (a counter that reconnects is never kept out by its own stale sockets).
inline constexpr std::size_t kMaxLiveSocketsPerDevice = 8;
// Live sockets of the whole service (refused ones closing included): a further
// upgrade is dropped at once, and the counter retries with its back-off.
inline constexpr std::size_t kMaxLiveSockets = 1000;
// On stop, open live sockets get this long to close before the loop ends.
inline constexpr std::chrono::seconds kLiveCloseOnStopDeadline{5};

}  // namespace pantrova::cloud::http
