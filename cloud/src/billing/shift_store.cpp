/*
 * Stores cashier shifts as JSON records in one table and finds them by id or by the user who has
 * one open. Opening a shift goes through the open-shift lookup first, and both run in the caller's
 * transaction, which is how the rule of one open shift per user and outlet is kept.
 */
#include "billing/shift_store.h"

#include "http/api_error.h"
#include "kernel/record_id.h"
#include "kernel/record_table.h"
#include "kernel/time_text.h"
#include "order_records/outlet_facts.h"
#include "order_records/rupees.h"

namespace pantrova::cloud::billing {
namespace {

const kernel::RecordTable& shifts() {
  static const kernel::RecordTable table("billing_shifts");
  return table;
}

}  // namespace

std::string shiftTableSql() {
  // The table comes first because the index refers to it. The index uses the same json_extract
  // expressions as the query in openShiftOf; SQLite can use an expression index only where the
  // expressions match, so change both together.
  return shifts().schemaSql() +
         "CREATE INDEX billing_shifts_open ON billing_shifts "
         "(outlet_id, json_extract(record, '$.userId'), json_extract(record, '$.status'));";
}

std::optional<nlohmann::json> openShiftOf(store::Transaction& tx, const std::string& outletId,
                                          const std::string& userId) {
  // The user id is bound as a parameter. Sorting by id downwards with a limit of 1 returns the
  // record with the highest id.
  auto open = shifts().select(tx, outletId,
                              "json_extract(record, '$.userId') = ? AND json_extract(record, '$.status') = 'OPEN'",
                              {userId}, "id DESC", 1);
  if (open.empty()) return std::nullopt;
  return open.front();
}

std::optional<nlohmann::json> findShift(store::Transaction& tx, const std::string& outletId,
                                        const std::string& shiftId) {
  return shifts().find(tx, outletId, shiftId);
}

// Zero is a valid float, for an empty drawer, but a missing or non-numeric one is refused. The
// float is checked before the lookup, and nothing is inserted unless both checks pass.
nlohmann::json openShift(kernel::Call& call, store::Transaction& tx, const nlohmann::json& openingFloat) {
  if (!openingFloat.is_number() || openingFloat.get<double>() < 0) {
    throw http::validationFailed("Type the cash in the drawer, or 0 when it is empty.", {{"openingFloat", "0 or more"}});
  }
  const std::string userId = call.staff ? call.staff->userId : "";
  if (openShiftOf(tx, call.outletId, userId)) throw http::validationFailed("Your shift is already open.");
  // A call may lack staff or device; their fields then hold empty text, not null.
  nlohmann::json shift = {{"id", kernel::newRecordId(call.now)},
                          {"userId", userId},
                          {"userName", call.staff ? call.staff->name : ""},
                          {"terminalId", call.device ? call.device->terminalId : ""},
                          {"status", "OPEN"},
                          {"openedAt", kernel::isoTime(call.now)},
                          {"openingFloat", rupeesOf(paiseOf(openingFloat))},
                          {"businessDate", orders::businessDate(call, tx)}};
  shifts().insert(tx, call.outletId, shift);
  return shift;
}

}  // namespace pantrova::cloud::billing
