/*
 * Runs a named operation on JSON text. callOperation finds the handler, runOnTape parses the input
 * and calls it, and answerOf turns the expected exceptions into an Outcome whose status and JSON
 * body both tell the kind of failure.
 */
#include <exception>

#include "json/input_refusal.h"
#include "json/json_tape.h"
#include "operation_table.h"
#include "pantrova/engine/errors.h"
#include "pantrova/engine/json_api.h"

namespace pantrova::engine {
namespace {

// Built on the first call and kept. The language guarantees a single initialisation even with
// several threads, and afterwards the table is only read.
const json::OperationTable& table() {
  static const json::OperationTable operations = [] {
    json::OperationTable t;
    json::addMoneyOperations(t);
    json::addPricingOperations(t);
    json::addOffersOperations(t);
    json::addTotalsOperations(t);
    json::addReceiptsOperations(t);
    return t;
  }();
  return operations;
}

Outcome failure(Outcome::Status status, const char* kind, const std::string& message) {
  // For example {"error":{"kind":"range","message":"..."}}.
  json::Json body = {{"error", {{"kind", kind}, {"message", message}}}};
  return Outcome{status, body.dump()};
}

}  // namespace

namespace json {
namespace {

Outcome unreadable(std::string_view input) {
  return failure(Outcome::Status::InputFailure, "input", std::string(refusalOf(input)));
}

// Only these three exception types become answers; anything else passes on to the caller.
template <class Compute>
Outcome answerOf(const Compute& compute) {
  try {
    return Outcome{Outcome::Status::Ok, compute()};
  } catch (const RangeError& e) {
    return failure(Outcome::Status::RangeFailure, "range", e.what());
  } catch (const InputError& e) {
    return failure(Outcome::Status::InputFailure, "input", e.what());
  } catch (const Json::exception& e) {
    return failure(Outcome::Status::InputFailure, "input", e.what());
  }
}

}  // namespace

Outcome runOnTape(std::string_view inputJson, const std::function<std::string(const Reader&)>& compute) {
  const std::optional<JsonTape> input = JsonTape::parse(inputJson);
  if (!input) return unreadable(inputJson);
  // The Reader works over the tape held in this function, so compute must return text of its own,
  // as std::string does.
  return answerOf([&] { return compute(inputReader(*input)); });
}
}  // namespace json

Outcome callOperation(std::string_view operation, std::string_view inputJson, const TimeZones& zones) {
  const auto& operations = table();
  // The table's std::less<> lets a string_view be looked up without copying it into a std::string.
  auto it = operations.find(operation);
  if (it == operations.end()) {
    // Checked before parsing, so an unknown name is reported even when the input is also
    // unreadable.
    return failure(Outcome::Status::InputFailure, "input", "Unknown operation: " + std::string(operation));
  }
  const json::OperationContext context{zones};
  return json::runOnTape(inputJson, [&](const json::Reader& input) { return it->second(input, context); });
}

std::vector<std::string> operationNames() {
  std::vector<std::string> names;
  // The map is sorted by key, so the names come out in that order and not as they were added.
  for (const auto& [name, handler] : table()) names.push_back(name);
  return names;
}

}  // namespace pantrova::engine
