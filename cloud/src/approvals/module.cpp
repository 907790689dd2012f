/*
 * Offers the approval requests over HTTP and declares their table. Each handler checks its input,
 * runs the store's functions in one database transaction and answers with the approval as JSON.
 * Asking and deciding emit their live event after the write has returned, so a refused change
 * announces nothing.
 */
#include "approvals/module.h"

#include "approvals/approval_store.h"
#include "auth/guard.h"
#include "http/api_error.h"
#include "kernel/request_body.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::approvals {
namespace {

using http::Response;
using nlohmann::json;

// Both times are epoch milliseconds. token_hash belongs to the last token issued for the request,
// and the index serves the outlet's list, newest first.
const std::vector<store::Migration> kMigrations = {{"approvals-001-requests", R"sql(
CREATE TABLE approval_requests (
  id TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, action TEXT NOT NULL, entity_type TEXT NOT NULL, entity_id TEXT,
  summary TEXT NOT NULL, max_value TEXT, status TEXT NOT NULL, requested_by_user_id TEXT NOT NULL,
  requested_by_name TEXT NOT NULL, created_at INTEGER NOT NULL, decided_by_user_id TEXT, decided_by_name TEXT,
  decided_at INTEGER, decision_note TEXT, token_hash TEXT, version INTEGER NOT NULL DEFAULT 1);
CREATE INDEX approval_requests_outlet ON approval_requests(outlet_id, created_at);
)sql"}};

Response requestApproval(kernel::Call& call) {
  auto request = newApprovalFrom(kernel::RequestBody(call.request.body));
  json approval;
  call.services.db.write([&](store::Transaction& tx) { approval = createApproval(tx, call, request); });
  call.emit("approval.requested", approval);
  return Response::json(approval, 201);
}

Response getApproval(kernel::Call& call) {
  json answer;
  // Although this answers a GET, it needs a write transaction: tokenForRequester may delete an
  // earlier token and store a new one. Each fetch by the requester of an approved request
  // therefore replaces the token of the fetch before, as long as that one is unspent.
  call.services.db.write([&](store::Transaction& tx) {
    auto approval = loadApproval(tx, call, call.request.params.at("approvalId"));
    answer = {{"approval", approval}};
    if (auto token = tokenForRequester(tx, call, approval)) answer["approvalToken"] = *token;
  });
  return Response::json(answer);
}

Response listRequests(kernel::Call& call) {
  json list;
  call.services.db.read([&](store::Transaction& tx) { list = listApprovals(tx, call, call.request.queryValue("status")); });
  return Response::json(list);
}

Response decide(kernel::Call& call) {
  // The route asks only for Access::Staff, so this line is what limits deciding to holders of the
  // permission.
  auth::requirePermission(call, "CAN_APPROVE_EXCEPTIONS");
  const kernel::RequestBody body(call.request.body);
  // Only a JSON true or false goes on; the text "true" is refused and not read as a decision.
  if (!body.raw("approve").is_boolean()) {
    throw http::validationFailed("Choose approve or reject.", {{"approve", "Approve or reject."}});
  }
  std::optional<std::string> note;
  // A long note is cut to its first 200 characters, not refused, and an empty one is stored as no
  // note.
  if (auto given = body.textField("note"); given && !given->empty()) note = std::string(text::firstCharacters(*given, 200));
  json approval;
  call.services.db.write([&](store::Transaction& tx) {
    approval = decideApproval(tx, call, call.request.params.at("approvalId"), body.flag("approve"), note);
  });
  // This event holds the approval under the key "approval", while approval.requested sends the
  // approval itself; listeners must read the two differently.
  call.emit("approval.decided", {{"approval", approval}});
  return Response::json(approval);
}

}  // namespace

kernel::Module module() {
  return {"approvals", kMigrations, nullptr, [](kernel::Router& router, kernel::Services&) {
            using kernel::Access;
            using http::Method;
            router.add(Method::Post, "/approvals", Access::Staff, requestApproval);
            router.add(Method::Get, "/approvals", Access::Staff, listRequests);
            router.add(Method::Get, "/approvals/{approvalId}", Access::Staff, getApproval);
            router.add(Method::Post, "/approvals/{approvalId}/decide", Access::Staff, decide);
          }};
}

}  // namespace pantrova::cloud::approvals
