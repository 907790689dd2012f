/*
 * Runs a function on a new thread with a chosen stack size and waits for it to end. To the caller
 * it behaves like a direct call, exceptions included.
 */
#include "pantrova/platform/startup_thread.h"

#include <pthread.h>

#include <exception>

namespace pantrova::platform {

namespace {

struct StartupWork {
  const std::function<void()>* work;
  std::exception_ptr failure;
};

void* runStartupWork(void* data) {
  auto* startup = static_cast<StartupWork*>(data);
  try {
    (*startup->work)();
  } catch (...) {
    // An exception leaving a thread function would end the program, so it is carried back for the
    // caller to rethrow.
    startup->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

// False means the work never ran, for instance because stackBytes is below the system's minimum.
bool runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  // Lives on this stack frame while the other thread uses it; that holds because the join below
  // comes before every return once the thread has started.
  StartupWork startup{&work, nullptr};
  pthread_t thread;
  const bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                       pthread_create(&thread, &attributes, runStartupWork, &startup) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) return false;
  pthread_join(thread, nullptr);
  if (startup.failure) std::rethrow_exception(startup.failure);
  return true;
}

}  // namespace pantrova::platform
