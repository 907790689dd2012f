/*
 * Turns the text of one order into an Order: text that does not parse is answered as an Input
 * error before a field is read.
 */
#include "pantrova/engine/order_records.h"

#include "json/json_tape.h"
#include "totals_json.h"

namespace pantrova::engine {

Result<Order> readOrderJson(std::string_view orderJson) {
  const std::optional<json::JsonTape> record = json::JsonTape::parse(orderJson);
  if (!record) return EngineError{ErrorKind::Input, "The order is not valid JSON"};
  return guarded([&] { return json::readOrder(json::inputReader(*record)); });
}

}  // namespace pantrova::engine
