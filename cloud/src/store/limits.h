#pragma once
// Bounds of the store.
namespace pantrova::cloud::store {

// How long a write waits for another process's write lock before failing
// with "database is locked" (writers of this process queue on a mutex).
inline constexpr int kBusyTimeoutMs = 10'000;

}  // namespace pantrova::cloud::store
