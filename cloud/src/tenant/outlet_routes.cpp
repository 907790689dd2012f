/*
 * Answers a counter's requests about its own outlet. The large start-up document comes from the
 * catalog's shared data, completed with the terminal, printers and staff read in the same
 * snapshot, and is skipped when the client already holds the matching tag. The other routes read
 * the outlet record, change its settings or note that a device is alive.
 */
#include "tenant/outlet_routes.h"

#include "auth/guard.h"
#include "auth/terminals.h"
#include "http/api_error.h"
#include "kernel/time_text.h"
#include "printing/printer_store.h"
#include "store/database.h"
#include "kernel/outlet_catalog.h"
#include "tenant/cached_catalog.h"
#include "tenant/outlet_records.h"
#include "tenant/settings_store.h"
#include "tenant/staff_list.h"

namespace pantrova::cloud::tenant {
namespace {

using http::Response;
using nlohmann::json;

// The quotes are part of the tag, as HTTP requires: outlet "o1" with menu version 7 gives "o1-7"
// in quotes.
std::string entityTag(const kernel::OutletData& outlet) { return "\"" + outlet.outletId + "-" + outlet.menuVersion + "\""; }

Response bootstrap(kernel::Call& call) {
  json answer;
  std::string tag;
  bool unchanged = false;
  call.services.db.read([&](store::Transaction& tx) {
    auto outlet = call.services.catalog.outlet(tx, call.outletId);
    tag = entityTag(*outlet);
    if (call.request.header("if-none-match") == tag) {
      unchanged = true;
      return;
    }
    // This is a copy, because the catalog's data is shared between calls and the members added
    // below belong to this call alone.
    answer = outlet->bootstrap;
    answer["terminal"] = auth::terminalOf(tx, call.outletId, call.device->terminalId).value_or(nullptr);
    answer["printers"] = printing::listPrinters(tx, call.outletId);
    answer["staff"] = staffOfOutletList(tx, call.outletId);
  });
  Response response = unchanged ? Response{304, nullptr, {}} : Response::json(std::move(answer));
  // Set only on a full answer, since adding a member to the 304's null body would turn it into an
  // object.
  if (!unchanged) response.body["serverTime"] = kernel::isoTime(call.services.now());
  response.headers["ETag"] = tag;
  return response;
}

Response currentOutlet(kernel::Call& call) {
  json answer;
  call.services.db.read([&](store::Transaction& tx) { answer = outletRecord(tx, call.outletId); });
  return Response::json(answer);
}

Response updateSettings(kernel::Call& call) {
  // Comes before the write, so a call refused here never opens a write transaction.
  auth::requirePermission(call, "CAN_MANAGE_SETTINGS");
  json answer;
  // Checking, saving and reading back share one transaction, so the answer shows exactly the
  // record this call stored.
  call.services.db.write(
      [&](store::Transaction& tx) { answer = saveSettingsChange(tx, call.outletId, call.request.body); });
  return Response::json(answer);
}

// An id without a row changes nothing and still gets the empty success answer.
Response heartbeat(kernel::Call& call) {
  call.services.db.write([&](store::Transaction& tx) {
    tx.prepare("UPDATE auth_devices SET last_seen_at = ? WHERE id = ?")
        .bind(1, kernel::epochMillis(call.now))
        .bind(2, call.device->deviceId)
        .run();
  });
  return Response::noContent();
}

}  // namespace

void addOutletRoutes(kernel::Router& router) {
  using kernel::Access;
  using http::Method;
  router.add(Method::Get, "/bootstrap", Access::Staff, bootstrap);
  router.add(Method::Get, "/outlet", Access::Staff, currentOutlet);
  router.add(Method::Put, "/outlet/settings", Access::Staff, updateSettings);
  router.add(Method::Post, "/outlet/heartbeat", Access::Staff, heartbeat);
}

}  // namespace pantrova::cloud::tenant
