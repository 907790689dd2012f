#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pantrova/hub/hub_clock.h"
#include "pantrova/hub/hub_records.h"
#include "pantrova/hub/hub_reply.h"

namespace pantrova::hub {

// The state as of one moment, sharing the stored records: what a save writes.
struct HubStateCopy {
  std::string outletId;
  std::uint64_t seq = 0;
  std::uint64_t kotNo = 0;
  ChunkedView<HubOrderPtr> orders;    // id order
  ChunkedView<HubTicketPtr> tickets;  // id order
  ChunkedView<HubChangePtr> log;      // oldest first
};

// The hub's whole state behind one lock, with one condition that wakes the
// change feed's waiters. Every method takes the lock itself and holds it only
// for a short step; mutations wake all waiters after releasing it. Answers are
// built from the shared records after the lock is released.
class HubStore {
 public:
  explicit HubStore(HubState initial = {}, const HubClock& clock = systemHubClock());
  HubStore(const HubStore&) = delete;
  HubStore& operator=(const HubStore&) = delete;

  // --- for the transport ---
  [[nodiscard]] std::string lanKey() const;
  // After a valid signature; loopback peers (127.0.0.0/8, ::1) are not counted.
  void noteDevice(std::string_view peerAddress);
  // {ok, app, outletId, ready, seq, devices}
  [[nodiscard]] std::string healthBody() const;

  // GET /hub/state
  [[nodiscard]] HubReply snapshot() const;
  // GET /hub/changes: the raw query values of `after` and `wait` (absent: nullopt).
  // Blocks up to the wait while nothing changes.
  [[nodiscard]] HubReply changePage(std::optional<std::string_view> after,
                                    std::optional<std::string_view> wait);
  // PUT /hub/orders/{id}; `body` is the parsed request body (null when empty).
  [[nodiscard]] HubReply putOrder(std::string_view id, const Json& body);
  // POST /hub/tickets/{id}/status
  [[nodiscard]] HubReply setTicketStatus(std::string_view id, const Json& body);
  // POST /hub/reset
  [[nodiscard]] HubReply reset(const Json& body);

  // --- for hub_start ---
  // Switches to `outletId` (emptying the state when it differs), takes the key,
  // marks the state dirty and answers the number of active devices.
  [[nodiscard]] std::size_t start(std::string_view outletId, std::string_view lanKey);
  [[nodiscard]] std::size_t activeDevices() const;
  [[nodiscard]] std::string outletId() const;
  [[nodiscard]] std::uint64_t seq() const;
  // Change pages asleep right now (for tests and the fan-out measurement).
  [[nodiscard]] std::size_t waitingPolls() const;

  // --- for the saver ---
  // When dirty: clears the flag and answers the state to write.
  [[nodiscard]] std::optional<HubStateCopy> takeIfDirty();
  [[nodiscard]] HubStateCopy copy() const;
  void markDirty();

 private:
  template <typename Step>
  HubReply mutate(Step step);
  [[nodiscard]] HubStateCopy copyLocked() const;
  [[nodiscard]] std::size_t activeDevicesLocked() const;

  const HubClock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  HubState state_;
  std::size_t waitingPolls_ = 0;
  // orderId → ids of its tickets, kept in step with state_.tickets.
  std::map<std::string, std::set<std::string>> ticketsByOrder_;
};

}  // namespace pantrova::hub
