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

// What a store operation answers: the compact JSON text of the 200 body, or a HubError.
class [[nodiscard]] HubReply {
 public:
  static HubReply body(std::string json) { return HubReply(std::move(json)); }
  static HubReply error(HubError error) { return HubReply(std::move(error)); }

  [[nodiscard]] bool ok() const { return std::holds_alternative<std::string>(value_); }
  [[nodiscard]] const std::string& body() const { return std::get<std::string>(value_); }
  [[nodiscard]] const HubError& error() const { return std::get<HubError>(value_); }

 private:
  explicit HubReply(std::string json) : value_(std::move(json)) {}
  explicit HubReply(HubError error) : value_(std::move(error)) {}
  std::variant<std::string, HubError> value_;
};

}  // namespace pantrova::hub
