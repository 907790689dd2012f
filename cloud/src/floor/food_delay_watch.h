#pragma once
// A running table turns FOOD_DELAYED when a KOT of its order passes the
// kitchen's time limit, with no call to announce it; this watch does. It
// passes every live event on to the sockets and keeps, for each running
// table, what its last "table.updated" said and when its next waiting KOT
// reaches the limit. One thread sleeps until the nearest such moment, or
// until a running table's event asks for a fresh look, and sends the
// table's record when its delay differs from what counters were last told:
// one event per crossing, whichever way.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/event_bus.h"
#include "kernel/time_text.h"

namespace pantrova::cloud::floor {

// A look that failed (the database busy) is tried again this much later.
inline constexpr std::chrono::seconds kFoodDelayRetry{5};

class FoodDelayWatch final : public kernel::EventBus {
 public:
  explicit FoodDelayWatch(kernel::EventBus& sockets) : sockets_(sockets) {}
  ~FoodDelayWatch() override { stop(); }
  FoodDelayWatch(const FoodDelayWatch&) = delete;
  FoodDelayWatch& operator=(const FoodDelayWatch&) = delete;

  // Takes the running tables as they are now (counters load the floor when
  // they connect), then watches them with the services' clock and data.
  void start(kernel::Services& services);
  void stop();

  void publish(const std::string& outletId, const std::string& type, nlohmann::json payload) override;
  void closeSessionSockets(const std::string& sessionId) override { sockets_.closeSessionSockets(sessionId); }
  void closeDeviceSockets(const std::string& deviceId) override { sockets_.closeDeviceSockets(deviceId); }

 private:
  struct Table {
    std::string outletId;
    std::string tableId;
    auto operator<=>(const Table&) const = default;
  };
  struct Watched {
    std::optional<bool> shownDelayed;  // nothing until first seen after a start
    std::optional<kernel::TimePoint> kotLimitAt;
    unsigned long long generation = 0;  // bumped by each event of the table
  };
  struct Seen {
    Table table;
    unsigned long long generation;
    bool failed = false;
    std::optional<nlohmann::json> record;  // nothing: the table is gone
    std::optional<kernel::TimePoint> kotLimitAt;
  };

  void run();
  std::vector<Seen> due(kernel::TimePoint now);
  void look(std::vector<Seen>& tables);
  void take(const std::vector<Seen>& seen, kernel::TimePoint now);

  kernel::EventBus& sockets_;
  kernel::Services* services_ = nullptr;
  std::mutex mutex_;  // also keeps the sending of table events in step with `watched_`
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<Table, Watched> watched_;  // running and delayed tables only
  std::set<Table> toLook_;
  std::thread thread_;
};

}  // namespace pantrova::cloud::floor
