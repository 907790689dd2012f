// Guests' table calls. A guest device (a table tablet or QR kiosk, paired
// like a counter) raises a call with its device token; counters list,
// acknowledge and resolve them under a staff session.
#include "floor/routes.h"
#include "floor/table_calls.h"
#include "http/api_error.h"
#include "kernel/request_body.h"
#include "order_records/outlet_facts.h"

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;
using kernel::Access;
using http::Method;

// Reads and checks the body before opening the write transaction; the call type itself is checked
// in `raiseTableCall`.
http::Response raiseCall(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  const std::string callType = body.requiredText("callType", 20, "Choose waiter, water or bill.");
  json place = json::object();
  // Only the keys that were sent are copied, because `raiseTableCall` chooses between room and
  // table by which keys are present.
  for (const char* key : {"tableId", "tableCode", "roomNumber"}) {
    if (auto value = body.text(key, 64, "The table")) place[key] = *value;
  }
  if (place.empty()) throw http::validationFailed("Name the table or the room.");
  json record;
  call.services.db.write([&](store::Transaction& tx) { record = raiseTableCall(call, tx, place, callType); });
  return http::Response::json(record, 201);
}

http::Response listCalls(kernel::Call& call) {
  json list = json::array();
  call.services.db.read([&](store::Transaction& tx) {
    // Without a `status` in the query the filter stays empty and calls of every state are listed.
    for (auto& record : tableCalls(tx, orders::callOutletId(call), call.request.queryValue("status"))) {
      list.push_back(std::move(record));
    }
  });
  return http::Response::json(list);
}

// Builds the handler for one target state. The lambda keeps its own copy of `status`, since it is
// used long after this function has returned.
kernel::Handler moveCallTo(std::string status) {
  return [status](kernel::Call& call) {
    json record;
    // The record is filled inside the transaction and answered only after the write has returned;
    // a refused move throws past the answer.
    call.services.db.write(
        [&](store::Transaction& tx) { record = moveTableCall(call, tx, call.request.params.at("callId"), status); });
    return http::Response::json(record);
  };
}

}  // namespace

void addTableCallRoutes(kernel::Router& router) {
  router.add(Method::Post, "/table-calls", Access::Device, raiseCall);
  router.add(Method::Get, "/table-calls", Access::Staff, listCalls);
  // The target state is fixed by the route, so a request cannot name another one.
  router.add(Method::Post, "/table-calls/{callId}/acknowledge", Access::Staff, moveCallTo("ACKNOWLEDGED"));
  router.add(Method::Post, "/table-calls/{callId}/resolve", Access::Staff, moveCallTo("RESOLVED"));
}

}  // namespace pantrova::cloud::floor
