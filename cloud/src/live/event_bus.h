#pragma once
// Live events to every socket of an outlet, each with a fresh id.
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::live {

class EventBus {
 public:
  virtual ~EventBus() = default;
  // Call after the transaction that caused the event has committed.
  virtual void publish(const std::string& outletId, const std::string& type, nlohmann::json payload) = 0;
};

}  // namespace pantrova::cloud::live
