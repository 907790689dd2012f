#pragma once
// Live events from another process on the same data folder (the tester's
// subcommands playing a guest or the UPI provider): that process stores them
// after its change committed, and the running service sends them to the
// outlet's sockets. Events stored while no service ran are dropped when one
// starts: counters that connect load everything afresh anyway.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "kernel/event_bus.h"
#include "store/database.h"

namespace pantrova::cloud::live {

// How often the running service looks for relayed events.
inline constexpr std::chrono::milliseconds kRelayInterval{200};
// Relayed events sent at most per look; the rest wait for the next one.
inline constexpr long long kMaxRelayedPerLook = 500;

std::string relayedEventTableSql();

// The EventBus of a subcommand: each event is stored for the running service.
// Sockets cannot be closed from outside the service, so those calls do nothing.
class RelayingBus final : public kernel::EventBus {
 public:
  explicit RelayingBus(store::Database& db) : db_(db) {}
  void publish(const std::string& outletId, const std::string& type, nlohmann::json payload) override;
  void closeSessionSockets(const std::string&) override {}
  void closeDeviceSockets(const std::string&) override {}

 private:
  store::Database& db_;
};

// The service's side: a thread that hands the stored events to `bus`.
class EventRelay {
 public:
  EventRelay(store::Database& db, kernel::EventBus& bus) : db_(db), bus_(bus) {}
  ~EventRelay() { stop(); }
  EventRelay(const EventRelay&) = delete;
  EventRelay& operator=(const EventRelay&) = delete;
  void start();
  void stop();

 private:
  void run();
  void sendStored();

  store::Database& db_;
  kernel::EventBus& bus_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace pantrova::cloud::live
