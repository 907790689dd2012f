/*
 * Keeps each guest call as one row: the JSON document is what gets answered, and the columns
 * beside it serve filtering and sorting. Raising a call writes version 1; moving it reads the
 * document back, checks the step, raises the version and writes it again. Both go through `store`
 * and then emit the whole record as "table.call". Everything runs in the caller's transaction.
 */
#include "floor/table_calls.h"

#include <array>
#include <algorithm>

#include "floor/floor_limits.h"
#include "http/api_error.h"
#include "kernel/record_id.h"
#include "kernel/time_text.h"
#include "order_records/outlet_facts.h"

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;

// Compared exactly, capitals included: "water" is refused.
constexpr std::array<const char*, 3> kCallTypes = {"WAITER", "WATER", "BILL"};

// The table with that id or code, else NOT_FOUND.
json tableOfPlace(kernel::Call& call, store::Transaction& tx, const json& place) {
  // The first table of the layout that matches wins; when id and code are both given, a match on
  // either is enough.
  const auto outlet = orders::outletOf(call, tx);
  for (const auto& table : outlet->bootstrap.value("tables", json::array())) {
    if ((place.contains("tableId") && table.value("id", json()) == place.at("tableId")) ||
        (place.contains("tableCode") && table.value("tableCode", json()) == place.at("tableCode"))) {
      return table;
    }
  }
  throw http::notFound("This table no longer exists.");
}

// Used for new and changed calls alike. On an existing id only status, version and document are
// replaced; the outlet and creation time columns keep their first values, so a call holds its
// place in the list.
void store(store::Transaction& tx, const std::string& outletId, const json& record) {
  // Some of the bound views point at temporaries that live only to the end of this statement, so
  // binding and running must stay in one chain.
  tx.prepare(
        "INSERT INTO table_calls (id, outlet_id, status, created_at, version, document) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (id) DO UPDATE SET status = excluded.status, version = excluded.version, "
        "document = excluded.document")
      .bind(1, std::string_view(record.at("id").get<std::string>()))
      .bind(2, std::string_view(outletId))
      .bind(3, std::string_view(record.at("status").get<std::string>()))
      .bind(4, std::string_view(record.at("createdAt").get<std::string>()))
      .bind(5, static_cast<std::int64_t>(record.at("version").get<long long>()))
      .bind(6, std::string_view(record.dump()))
      .run();
}

}  // namespace

// The index serves the list query when it filters by outlet and status and sorts by creation time.
const char* const kTableCallsSchemaSql =
    "CREATE TABLE table_calls ("
    "  id TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, status TEXT NOT NULL, created_at TEXT NOT NULL,"
    "  version INTEGER NOT NULL, document TEXT NOT NULL);"
    "CREATE INDEX table_calls_by_status ON table_calls (outlet_id, status, created_at);";

json raiseTableCall(kernel::Call& call, store::Transaction& tx, const json& place, const std::string& callType) {
  if (std::find(kCallTypes.begin(), kCallTypes.end(), callType) == kCallTypes.end()) {
    throw http::validationFailed("Choose waiter, water or bill.");
  }
  // All three place fields start as null, so every record has the same shape whether it names a
  // room or a table.
  json record = {{"id", kernel::newRecordId(call.now)}, {"callType", callType}, {"status", "OPEN"},
                 {"tableId", nullptr},  {"tableCode", nullptr}, {"roomNumber", nullptr},
                 {"createdAt", kernel::isoTime(call.now)}, {"version", 1}};
  // A room number takes precedence over a table sent with it, and is stored as given without a
  // lookup. A table must exist in the layout, and its id and code are both taken from there.
  if (place.contains("roomNumber")) {
    record["roomNumber"] = place.at("roomNumber");
  } else {
    const json table = tableOfPlace(call, tx, place);
    record["tableId"] = table.at("id");
    record["tableCode"] = table.value("tableCode", json());
  }
  store(tx, orders::callOutletId(call), record);
  call.emit("table.call", record);
  return record;
}

std::vector<json> tableCalls(store::Transaction& tx, const std::string& outletId, const std::optional<std::string>& status) {
  // The status is bound twice: an empty one makes the first test true and lets every state
  // through. Sorting newest first lets the limit cut off the oldest, and the id settles equal
  // times. With 250 calls, numbers 250 down to 51 are read and then turned round to 51 up to 250.
  auto& select = tx.prepare(
      "SELECT document FROM table_calls WHERE outlet_id = ? AND (? IS NULL OR status = ?) "
      "ORDER BY created_at DESC, id DESC LIMIT ?");
  select.bind(1, std::string_view(outletId)).bind(2, status).bind(3, status).bind(4, std::int64_t{kMaxListedTableCalls});
  std::vector<json> calls;
  while (select.step()) calls.push_back(json::parse(select.text(0)));
  std::reverse(calls.begin(), calls.end());  // oldest first, as they came in
  return calls;
}

json moveTableCall(kernel::Call& call, store::Transaction& tx, const std::string& callId, const std::string& toStatus) {
  const std::string& outletId = orders::callOutletId(call);
  // The outlet is part of the search, so a call of another outlet is answered as not found.
  auto& select = tx.prepare("SELECT document FROM table_calls WHERE id = ? AND outlet_id = ?");
  select.bind(1, std::string_view(callId)).bind(2, std::string_view(outletId));
  if (!select.step()) throw http::notFound("This table call no longer exists.");
  json record = json::parse(select.text(0));
  const std::string status = record.at("status").get<std::string>();
  // Repeating a move that already happened gives the stored record back, with no new version and
  // no event, so a double tap does no harm.
  if (status == toStatus) return record;
  // OPEN may go to either state and ACKNOWLEDGED to RESOLVED. What is left to refuse here is
  // acknowledging a call that is already RESOLVED.
  if (status == "RESOLVED" || (toStatus == "ACKNOWLEDGED" && status != "OPEN")) {
    throw http::staleVersion("Another counter already took care of this call.");
  }
  record["status"] = toStatus;
  record["version"] = record.at("version").get<long long>() + 1;
  // Each step has its own fields, so resolving an acknowledged call keeps who acknowledged it and
  // when.
  record[toStatus == "RESOLVED" ? "resolvedAt" : "acknowledgedAt"] = kernel::isoTime(call.now);
  record[toStatus == "RESOLVED" ? "resolvedByName" : "acknowledgedByName"] =
      call.staff ? json(call.staff->name) : json(nullptr);
  store(tx, outletId, record);
  call.emit("table.call", record);
  return record;
}

}  // namespace pantrova::cloud::floor
