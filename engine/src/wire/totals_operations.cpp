/*
 * Answers requests for bill and order totals: each operation reads typed values from a JSON
 * reader, passes them to the engine's calculation and writes the result as JSON text, and
 * addTotalsOperations files the operations under their request names. Operations that need an
 * outlet read its model out of the request on every call. loadOutletModelJson and orderTotalsJson
 * split that work, so a model read once can serve many order inputs.
 */
#include "json/input_refusal.h"
#include "operation_table.h"
#include "outlet_json.h"
#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/json_api.h"
#include "pricing_json.h"
#include "totals_json.h"

namespace pantrova::engine::json {
namespace {

std::string computeBillTotalsOp(const Reader& in, const OperationContext&) {
  return writeBillTotals(internal::orThrow(computeBillTotals(readBillInput(in))));
}

// {order, draft, now} against a loaded outlet.
std::string orderTotalsAnswer(const OutletModel& outlet, const Reader& in, const TimeZones& zones) {
  // Both records are optional, and an absent one reaches orderTotals as a null pointer. The
  // optionals own the values, so they must stay in scope until that call returns.
  std::optional<Order> order;
  if (auto o = in.optObject("order")) order = readOrder(*o);
  std::optional<CartDraft> draft;
  if (auto d = in.optObject("draft")) draft = readCartDraft(*d);
  const std::int64_t now = readInstant(in, "now");
  return writeOrderTotals(internal::orThrow(
      orderTotals(outlet, order ? &*order : nullptr, draft ? &*draft : nullptr, now, zones)));
}

std::string orderTotalsOp(const Reader& in, const OperationContext& context) {
  // The temporary that holds the model lives to the end of this statement, so the reference stays
  // valid throughout the calculation.
  return orderTotalsAnswer(*readOutletModel(in.object("outlet")), in, context.zones);
}

std::string billedTotalsOp(const Reader& in, const OperationContext&) {
  return writeOrderTotals(billedTotals(readList(in, "bills", readInvoice)));
}

std::string offlineBillTotalsOp(const Reader& in, const OperationContext& context) {
  const auto outlet = readOutletModel(in.object("outlet"));
  const OfflineOrder order = readOfflineOrder(in.object("order"));
  const auto totals = offlineBillTotals(*outlet, order, in.optPercent("maxDiscountPct"),
                                        readInstant(in, "now"), context.zones);
  return writeOfflineBillTotals(internal::orThrow(totals));
}

}  // namespace

void addTotalsOperations(OperationTable& table) {
  table.emplace("compute-bill-totals", computeBillTotalsOp);
  table.emplace("order-totals", orderTotalsOp);
  table.emplace("billed-totals", billedTotalsOp);
  table.emplace("offline-bill-totals", offlineBillTotalsOp);
}

}  // namespace pantrova::engine::json

namespace pantrova::engine {

Result<std::shared_ptr<const OutletModel>> loadOutletModelJson(std::string_view bootstrapJson) {
  const std::optional<json::JsonTape> bootstrap = json::JsonTape::parse(bootstrapJson);
  // Text that does not parse is returned here as an Input error, its message worked out from the
  // text; failures while reading the model go through guarded instead.
  if (!bootstrap) return EngineError{ErrorKind::Input, std::string(json::refusalOf(bootstrapJson))};
  return guarded([&] { return json::readOutletModel(json::inputReader(*bootstrap)); });
}

Outcome orderTotalsJson(const OutletModel& outlet, std::string_view inputJson, const TimeZones& zones) {
  // Gives the order-totals answer, but against the caller's outlet: an outlet member in this input
  // is not read.
  return json::runOnTape(inputJson, [&](const json::Reader& input) {
    return json::orderTotalsAnswer(outlet, input, zones);
  });
}

}  // namespace pantrova::engine
