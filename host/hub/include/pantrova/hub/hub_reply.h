#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "pantrova/hub/hub_records.h"

namespace pantrova::hub {

// A refusal of the hub; the transport wraps it as {"error":{"message","current"}}.
struct HubError {
  std::uint16_t status = 500;
  std::string message;
  std::optional<Json> current;  // only in conflict answers
};

// What the hub answers to a request: the compact JSON text of a 200 body, a
// HubError, or a status without a body (the preflight's 204, the full hub's
// 503). Store operations answer one of the first two.
class [[nodiscard]] HubReply {
 public:
  static HubReply body(std::string json) { return HubReply(std::move(json)); }
  static HubReply error(HubError error) { return HubReply(std::move(error)); }
  static HubReply statusOnly(std::uint16_t status) { return HubReply(StatusOnly{status}); }

  // A 200 with a body.
  [[nodiscard]] bool ok() const { return std::holds_alternative<std::string>(value_); }
  [[nodiscard]] const std::string& body() const { return std::get<std::string>(value_); }
  [[nodiscard]] const HubError& error() const { return std::get<HubError>(value_); }
  [[nodiscard]] bool isError() const { return std::holds_alternative<HubError>(value_); }
  [[nodiscard]] std::uint16_t status() const {
    if (ok()) return 200;
    return isError() ? error().status : std::get<StatusOnly>(value_).status;
  }

 private:
  struct StatusOnly {
    std::uint16_t status;
  };
  explicit HubReply(std::string json) : value_(std::move(json)) {}
  explicit HubReply(HubError error) : value_(std::move(error)) {}
  explicit HubReply(StatusOnly status) : value_(status) {}
  std::variant<std::string, HubError, StatusOnly> value_;
};

}  // namespace pantrova::hub
