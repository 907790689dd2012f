#pragma once
// Registry of the JSON operations; each family adds its own handlers.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/json_api.h"
#include "json/reader.h"

namespace pantrova::engine::json {

struct OperationContext {
  const TimeZones& zones;
};

// A handler answers with a Json value, or with the JSON text it wrote itself
// (the answers recomputed on every keystroke skip building a tree).
using Handler = Json (*)(const Json& input, const OperationContext& context);
using TextHandler = std::string (*)(const Json& input, const OperationContext& context);
// A handler that reads the input's tape and builds no tree at all.
using TapeHandler = std::string (*)(const Reader& input, const OperationContext& context);
using OperationTable = std::map<std::string, std::variant<Handler, TextHandler, TapeHandler>, std::less<>>;

// Parses the input, runs the computation and turns its failures into the error envelope.
Outcome runOnJson(std::string_view inputJson, const std::function<Json(const Json&)>& compute);
Outcome runOnText(std::string_view inputJson, const std::function<std::string(const Json&)>& compute);
// The same without a Json tree: the computation reads the input's tape.
Outcome runOnTape(std::string_view inputJson, const std::function<std::string(const Reader&)>& compute);

void addMoneyOperations(OperationTable& table);
void addPricingOperations(OperationTable& table);
void addOffersOperations(OperationTable& table);
void addTotalsOperations(OperationTable& table);
void addReceiptsOperations(OperationTable& table);

}  // namespace pantrova::engine::json
