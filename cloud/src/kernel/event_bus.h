#pragma once
// Live events to every socket of an outlet, each with a fresh id; and the
// end of the sockets whose credentials ended.
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::kernel {

class EventBus {
 public:
  virtual ~EventBus() = default;
  // Call after the transaction that caused the event has committed.
  virtual void publish(const std::string& outletId, const std::string& type, nlohmann::json payload) = 0;
  // Call after the transaction that ended the session or unpaired the device
  // has committed: closes its sockets with a policy-violation close.
  virtual void closeSessionSockets(const std::string& sessionId) = 0;
  virtual void closeDeviceSockets(const std::string& deviceId) = 0;
};

}  // namespace pantrova::cloud::kernel
