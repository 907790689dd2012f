/*
 * Sends one operation to the engine as JSON text and returns the parsed answer, turning a failed
 * status or an unreadable answer into the same INTERNAL error.
 */
#include "printing/engine_call.h"

#include <iostream>

#include "http/api_error.h"
#include "pantrova/engine/json_api.h"

namespace pantrova::cloud::printing {

nlohmann::json engineCall(const std::string& operation, const nlohmann::json& input,
                          const engine::TimeZones& zones) {
  const engine::Outcome outcome = engine::callOperation(operation, input.dump(), zones);
  // With exceptions off, unparsable text gives a discarded value and so takes the same
  // log-and-throw path below.
  nlohmann::json answer = nlohmann::json::parse(outcome.json, nullptr, false);
  if (outcome.status == engine::Outcome::Status::Ok && !answer.is_discarded()) return answer;
  std::cerr << "[engine] " << operation << " failed: " << outcome.json << std::endl;
  throw http::ApiError(500, "INTERNAL", "The bill figures could not be worked out. Please try again.");
}

}  // namespace pantrova::cloud::printing
