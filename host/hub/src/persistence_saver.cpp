/*
 * Saves the store from a background thread, once per interval if it has changed. The thread sleeps
 * on wake_ under mutex_ until its next turn or until endThread sets stopping_. stop() ends the
 * thread and then saves once more, while the destructor only ends it. The separate lock saving_
 * lets one save run at a time.
 */
#include <pthread.h>

#include <algorithm>
#include <system_error>

#include "pantrova/hub/hub_persistence.h"

namespace pantrova::hub {

HubSaver::HubSaver(HubStore& store, std::filesystem::path folder, Options options)
    : store_(store), folder_(std::move(folder)), options_(std::move(options)) {}

HubSaver::~HubSaver() { endThread(); }

bool HubSaver::start() {
  if (thread_.joinable()) return true;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool HubSaver::stop() {
  endThread();
  return saveIfDirty();
}

void HubSaver::endThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool HubSaver::saveIfDirty() {
  std::lock_guard saving(saving_);
  const auto copy = store_.takeIfDirty();
  if (!copy) return true;
  if (!writeStateFile(folder_, *copy)) {
    // Without the mark, the next turn would find nothing to save and these changes would wait for
    // another one.
    store_.markDirty();
    return false;
  }
  if (options_.onSaved) options_.onSaved(copy->seq);
  return true;
}

void HubSaver::run() {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), "hub-save");
#endif
  // Turns keep their rhythm however long a save takes; a late turn runs at once.
  auto turn = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (true) {
    // With an interval of 5 s and a save running from 5 to 12, the next turn is at 12 instead of
    // 10, and the one after at 17.
    turn = std::max(turn + options_.interval, std::chrono::steady_clock::now());
    if (wake_.wait_until(lock, turn, [this] { return stopping_; })) return;
    // Released during the save so that endThread can set stopping_ meanwhile; the next wait tests
    // it before sleeping.
    lock.unlock();
    (void)saveIfDirty();  // a failure leaves the store dirty for the next turn
    lock.lock();
  }
}

}  // namespace pantrova::hub
