/*
 * Guards the hub's state with one mutex. Mutations run through mutate, which hands the state to a
 * step under the lock and then wakes the waiting polls; the readers return copies.
 */
#include "pantrova/hub/hub_store.h"

#include <optional>
#include <utility>

#include "store_ops.h"

namespace pantrova::hub {

HubStore::HubStore(HubState initial, const HubClock& clock)
    : clock_(clock), state_(std::move(initial)), ticketsByOrder_(internal::indexTicketsByOrder(state_.tickets)) {}

// The step runs with mutex_ held and must not call a HubStore method that locks it. Polls are
// woken even if the step changed nothing; they check seq and wait on.
template <typename Step>
HubReply HubStore::mutate(Step step) {
  std::optional<HubReply> reply;
  {
    std::lock_guard lock(mutex_);
    internal::StoreBook book(state_, ticketsByOrder_, internal::Moment::of(clock_));
    reply.emplace(step(book));
  }
  changed_.notify_all();
  return std::move(*reply);
}

HubReply HubStore::putOrder(std::string_view id, const Json& body) {
  return mutate([&](internal::StoreBook& book) { return internal::putOrder(book, id, body); });
}

HubReply HubStore::setTicketStatus(std::string_view id, const Json& body) {
  return mutate([&](internal::StoreBook& book) { return internal::setTicketStatus(book, id, body); });
}

HubReply HubStore::reset(const Json& body) {
  return mutate([&](internal::StoreBook& book) { return internal::resetOrders(book, body); });
}

std::size_t HubStore::start(std::string_view outletId, std::string_view lanKey) {
  std::size_t devices = 0;
  {
    std::lock_guard lock(mutex_);
    // The same outlet keeps its orders and seq. Another one starts from a fresh state, with the
    // ticket index cleared alongside so that it names no lost tickets.
    if (state_.outletId != outletId) {
      state_ = HubState{};
      state_.outletId = std::string(outletId);
      ticketsByOrder_.clear();
    }
    if (state_.lanKey != lanKey) state_.lanKey = std::string(lanKey);
    state_.dirty = true;
    devices = activeDevicesLocked();
  }
  changed_.notify_all();  // followers of another outlet's feed must reload
  return devices;
}

std::string HubStore::lanKey() const {
  std::lock_guard lock(mutex_);
  return state_.lanKey;
}

std::string HubStore::outletId() const {
  std::lock_guard lock(mutex_);
  return state_.outletId;
}

std::uint64_t HubStore::seq() const {
  std::lock_guard lock(mutex_);
  return state_.seq;
}

std::optional<HubStateCopy> HubStore::takeIfDirty() {
  std::lock_guard lock(mutex_);
  if (!state_.dirty) return std::nullopt;
  // Clearing the flag and copying share one lock, so a later change sets it again and is not lost.
  state_.dirty = false;
  return copyLocked();
}

HubStateCopy HubStore::copy() const {
  std::lock_guard lock(mutex_);
  return copyLocked();
}

void HubStore::markDirty() {
  std::lock_guard lock(mutex_);
  state_.dirty = true;
}

// The caller must hold mutex_. The LAN key and the devices are not part of the copy.
HubStateCopy HubStore::copyLocked() const {
  return {state_.outletId, state_.seq, state_.kotNo, state_.orders.view(), state_.tickets.view(), state_.log.view()};
}

}  // namespace pantrova::hub
