#pragma once
// Bounds of the host's bridge, each with the answer it produces.
namespace pantrova::host {

// Worker threads for blocking commands; several prints may run at once.
inline constexpr int kWorkerThreads = 16;
// Calls waiting for a worker beyond this answer "The host is too busy…".
inline constexpr unsigned kWorkerQueueLimit = 64;

}  // namespace pantrova::host
