#pragma once
// What a handler gets: the request, who is calling and the services.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/request.h"

namespace pantrova::cloud::store { class Database; }
namespace pantrova::engine { class TimeZones; }

namespace pantrova::cloud::kernel {

class EventBus;
class OutletCatalog;

struct Services {
  store::Database& db;
  EventBus& events;
  OutletCatalog& catalog;
  const engine::TimeZones& zones;
  // The service clock (kernel/service_clock.h).
  std::chrono::system_clock::time_point (*now)() = &std::chrono::system_clock::now;
  // Lifetime of a staff access token (--access-token-ttl).
  std::chrono::seconds accessTokenTtl{15 * 60};
  // How long a KOT may wait in the kitchen before its table shows
  // FOOD_DELAYED, for outlets that set no limit of their own (--kitchen-time-limit).
  std::chrono::seconds kitchenTimeLimit{25 * 60};
};

struct Device {
  std::string deviceId;
  std::string tenantId;
  std::string outletId;    // the outlet it was paired to
  std::string terminalId;
};

struct Staff {
  std::string userId;
  std::string name;
  std::string role;        // role name, e.g. "Cashier"
  bool isOwner = false;    // the owner may do everything
  std::vector<std::string> permissions;  // "CAN_…"
  double maxDiscountPct = 0;
  std::string sessionId;
  bool has(const std::string& permission) const;
};

struct Call {
  const http::Request& request;
  std::string requestId;
  std::optional<Device> device;  // set for Access::Device and Access::Staff routes
  std::optional<Staff> staff;    // set for Access::Staff routes
  std::string outletId;          // X-Outlet-Id, checked against the device's outlet
  Services& services;
  std::chrono::system_clock::time_point now;

  // Live events of this call: the router publishes them to the outlet's
  // sockets after the handler returned (its transaction committed) and drops
  // them when it failed.
  struct Event {
    std::string type;
    nlohmann::json payload;
    bool ahead = false;  // goes out before the call's other events
  };
  std::vector<Event> outbox;
  void emit(std::string type, nlohmann::json payload) { outbox.push_back({std::move(type), std::move(payload)}); }
  // For someone waiting on it (a printer for its ticket): it goes out before
  // the events that only refresh screens, in the order emitted among its kind.
  void emitAhead(std::string type, nlohmann::json payload) {
    outbox.push_back({std::move(type), std::move(payload), true});
  }
  // After the call's transaction committed: the outbox to the outlet's
  // sockets, the events emitted ahead first, and emptied.
  void publishOutbox();
};

}  // namespace pantrova::cloud::kernel
