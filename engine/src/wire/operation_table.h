#pragma once
// Registry of the JSON operations; each family adds its own handlers.
#include <functional>
#include <map>
#include <string>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/json_api.h"
#include "json/reader.h"

namespace pantrova::engine::json {

struct OperationContext {
  const TimeZones& zones;
};

// Every handler reads its input through a Reader over the input's tape and
// answers with JSON text.
using Handler = std::string (*)(const Reader& input, const OperationContext& context);
using OperationTable = std::map<std::string, Handler, std::less<>>;

// A handler whose answer is a small Json value, as the table keeps it.
template <Json (*answer)(const Reader&, const OperationContext&)>
std::string answerText(const Reader& input, const OperationContext& context) {
  return answer(input, context).dump();
}

// Reads the input's tape, runs the computation and turns its failures into the error envelope.
Outcome runOnTape(std::string_view inputJson, const std::function<std::string(const Reader&)>& compute);

void addMoneyOperations(OperationTable& table);
void addPricingOperations(OperationTable& table);
void addOffersOperations(OperationTable& table);
void addTotalsOperations(OperationTable& table);
void addReceiptsOperations(OperationTable& table);

}  // namespace pantrova::engine::json
