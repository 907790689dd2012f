#pragma once
// Registry of the JSON operations; each family adds its own handlers.
#include <map>
#include <string>

#include "pantrova/engine/clock.h"
#include "reader.h"

namespace pantrova::engine::json {

struct OperationContext {
  const TimeZones& zones;
};

using Handler = Json (*)(const Json& input, const OperationContext& context);
using OperationTable = std::map<std::string, Handler, std::less<>>;

void addMoneyOperations(OperationTable& table);
void addPricingOperations(OperationTable& table);
void addOffersOperations(OperationTable& table);
void addTotalsOperations(OperationTable& table);

}  // namespace pantrova::engine::json
