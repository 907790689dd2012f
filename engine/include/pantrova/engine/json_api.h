#pragma once
// The JSON form of every public operation: wire names in lower camel case,
// money in rupees, percentages in percent, quantities as decimals. The
// WebAssembly module, the pantrova-engine command and the cloud use it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"

namespace pantrova::engine {

struct Outcome {
  enum class Status { Ok, RangeFailure, InputFailure };
  Status status = Status::Ok;
  std::string json;  // the result, or {"error":{"kind","message"}}
};

Outcome callOperation(std::string_view operation, std::string_view inputJson, const TimeZones& zones);
std::vector<std::string> operationNames();

// The outlet data (the answer of GET /bootstrap) loaded once; later calls
// price and total against it without passing the menu again.
class OutletModel;
Result<std::shared_ptr<const OutletModel>> loadOutletModelJson(std::string_view bootstrapJson);
// {order, draft, now} against a loaded outlet → the order totals.
Outcome orderTotalsJson(const OutletModel& outlet, std::string_view inputJson, const TimeZones& zones);

}  // namespace pantrova::engine
