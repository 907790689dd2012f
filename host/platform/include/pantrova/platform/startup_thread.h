#pragma once
#include <cstddef>
#include <functional>

namespace pantrova::platform {

inline constexpr std::size_t kStartupStackBytes = 8u * 1024u * 1024u;

// Runs `work` on a new thread with a stack of `stackBytes` and waits for it to
// finish; an exception thrown by `work` is rethrown here. False when no thread
// could be started (nothing ran).
[[nodiscard]] bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work);

}  // namespace pantrova::platform
