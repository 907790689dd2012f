/*
 * Keeps an outlet's approval requests from asking to token. A checked request body becomes a
 * PENDING row, a decision by someone else turns it into APPROVED or REJECTED, and an approved row
 * lets its requester draw a token whose hash is kept on the row. Expiry is worked out on reading,
 * so code that needs the real status must go through approvalFrom and not trust the status column
 * alone.
 */
#include "approvals/approval_store.h"

#include <set>

#include "auth/approval_tokens.h"
#include "http/api_error.h"
#include "kernel/record_id.h"
#include "kernel/time_text.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::approvals {
namespace {

using nlohmann::json;

// approvalFrom reads these columns by position, 0 for id to 12 for version. A column put in the
// middle shifts the later ones, so change both together.
constexpr const char* kColumns =
    "id, action, entity_type, entity_id, summary, max_value, status, requested_by_user_id, requested_by_name, "
    "created_at, decided_by_name, decision_note, version";

json nullable(store::Statement& row, int column) { return row.isNull(column) ? json(nullptr) : json(row.text(column)); }

json approvalFrom(store::Statement& row, kernel::TimePoint now) {
  auto createdAt = kernel::TimePoint(std::chrono::milliseconds(row.integer(9)));
  auto status = row.text(6);
  // The row itself stays PENDING; only the answer says EXPIRED. The comparison is strict: at
  // exactly 30 minutes a request can still be decided, a millisecond later it cannot.
  if (status == "PENDING" && now - createdAt > kPendingLifetime) status = "EXPIRED";
  return {{"id", row.text(0)}, {"action", row.text(1)}, {"entityType", row.text(2)}, {"entityId", nullable(row, 3)},
          {"summary", row.text(4)}, {"maxValue", row.isNull(5) ? json(nullptr) : json::parse(row.text(5))},
          {"status", status}, {"requestedByUserId", row.text(7)}, {"requestedByName", row.text(8)},
          {"createdAt", kernel::isoTime(createdAt)}, {"decidedByName", nullable(row, 10)},
          {"decisionNote", nullable(row, 11)}, {"version", row.integer(12)}};
}

}  // namespace

NewApproval newApprovalFrom(const kernel::RequestBody& body) {
  static const std::set<std::string> entityTypes = {"ORDER", "ORDER_ITEM", "INVOICE", "CASH_DRAWER"};
  // Problems are collected per field so that one answer names them together. Only a body that is
  // no object is refused at once, as it has no fields to check.
  json problems = json::object();
  NewApproval request;
  if (!body.isObject()) throw http::validationFailed("The approval request is empty.");
  request.action = body.textOr("action");
  if (!auth::isApprovalAction(request.action)) problems["action"] = "Unknown approval action.";
  request.entityType = body.textOr("entityType");
  if (!entityTypes.count(request.entityType)) problems["entityType"] = "Unknown kind of record.";
  request.summary = body.textOr("summary");
  // The limit counts characters and not bytes, so text in other scripts gets the same room: 500
  // characters pass, 501 do not.
  if (request.summary.empty() || text::countCharacters(request.summary) > 500) problems["summary"] = "Describe what needs approval.";
  // An empty id is taken as none; kept as "", it would later bind the token to an entity with an
  // empty id.
  if (auto id = body.textField("entityId"); id && !id->empty()) request.entityId = id;
  request.maxValue = body.number("maxValue", "The amount to approve");
  if (!problems.empty()) throw http::validationFailed("The approval request is incomplete.", problems);
  return request;
}

// Needs call.staff to be set, because the requester's id and name are copied into the row. The
// name is stored as it is now, so the list needs no lookup of staff.
json createApproval(store::Transaction& tx, const kernel::Call& call, const NewApproval& request) {
  auto id = kernel::newRecordId(call.now);
  auto& insert = tx.prepare(
      "INSERT INTO approval_requests (id, outlet_id, action, entity_type, entity_id, summary, max_value, status, "
      "requested_by_user_id, requested_by_name, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, 'PENDING', ?, ?, ?)");
  insert.bind(1, id).bind(2, call.outletId).bind(3, request.action).bind(4, request.entityType);
  insert.bind(5, request.entityId).bind(6, request.summary);
  // The amount is stored as JSON text, which approvalFrom parses back: 250.5 is kept as "250.5".
  // Without an amount the column is NULL and the answer carries null.
  insert.bind(7, request.maxValue ? std::optional<std::string>(json(*request.maxValue).dump()) : std::nullopt);
  insert.bind(8, call.staff->userId).bind(9, call.staff->name).bind(10, kernel::epochMillis(call.now)).run();
  // Reading the row back gives the same JSON as later reads, with the version the table sets by
  // default.
  return loadApproval(tx, call, id);
}

json loadApproval(store::Transaction& tx, const kernel::Call& call, const std::string& approvalId) {
  // The outlet is part of the search, so an id of another outlet gets the same answer as an
  // unknown one.
  auto& query = tx.prepare(std::string("SELECT ") + kColumns + " FROM approval_requests WHERE id = ? AND outlet_id = ?");
  query.bind(1, approvalId).bind(2, call.outletId);
  if (!query.step()) throw http::notFound("This approval request no longer exists.");
  return approvalFrom(query, call.now);
}

json listApprovals(store::Transaction& tx, const kernel::Call& call, const std::optional<std::string>& status) {
  auto& query = tx.prepare(std::string("SELECT ") + kColumns +
                           " FROM approval_requests WHERE outlet_id = ? ORDER BY created_at DESC, id DESC LIMIT 200");
  query.bind(1, call.outletId);
  json list = json::array();
  while (query.step()) {
    auto approval = approvalFrom(query, call.now);
    // The filter compares the worked-out status, which SQL does not have: asking for EXPIRED finds
    // old undecided rows, and asking for PENDING leaves them out. It chooses among the 200 newest
    // rows fetched above.
    if (!status || approval["status"] == *status) list.push_back(std::move(approval));
  }
  return list;
}

json decideApproval(store::Transaction& tx, const kernel::Call& call, const std::string& approvalId, bool approve,
                    const std::optional<std::string>& note) {
  auto approval = loadApproval(tx, call, approvalId);
  // Since loadApproval works out expiry, a request that is too old stops here although its row
  // still says PENDING.
  if (approval["status"] != "PENDING") throw http::staleVersion("This request was already decided or has expired.");
  if (approval["requestedByUserId"] == call.staff->userId) {
    throw http::forbidden("Another manager must decide your own request.");
  }
  // The outlet is not repeated in the WHERE because loadApproval has already refused ids of other
  // outlets. The raised version lets readers notice the decision: a new request goes from 1 to 2.
  tx.prepare(
        "UPDATE approval_requests SET status = ?, decided_by_user_id = ?, decided_by_name = ?, decided_at = ?, "
        "decision_note = ?, version = version + 1 WHERE id = ? AND status = 'PENDING'")
      .bind(1, approve ? "APPROVED" : "REJECTED")
      .bind(2, call.staff->userId)
      .bind(3, call.staff->name)
      .bind(4, kernel::epochMillis(call.now))
      .bind(5, note)
      .bind(6, approvalId)
      .run();
  return loadApproval(tx, call, approvalId);
}

std::optional<std::string> tokenForRequester(store::Transaction& tx, const kernel::Call& call, const json& approval) {
  if (approval["status"] != "APPROVED" || approval["requestedByUserId"] != call.staff->userId) return std::nullopt;
  auto& query = tx.prepare("SELECT token_hash, decided_by_user_id, decided_by_name FROM approval_requests WHERE id = ?");
  query.bind(1, approval["id"].get<std::string>());
  if (!query.step()) return std::nullopt;
  // The hash is NULL until the first token is issued for this request.
  auto previousHash = query.isNull(0) ? std::optional<std::string>() : query.text(0);
  // The two empty places are the entity and the largest value, filled in below when the request
  // has them. Left empty, they put no such limit on the token.
  auth::ApprovalGrant grant{call.outletId, approval["action"], std::nullopt, std::nullopt, query.text(1), query.text(2)};
  if (approval["entityId"].is_string()) grant.entityId = approval["entityId"].get<std::string>();
  if (approval["maxValue"].is_number()) grant.maxValue = approval["maxValue"].get<double>();
  // Revoking deletes an unused earlier token, so at most the newest one works. It fails for a
  // spent token, and then no other is issued: one approval covers one action.
  if (previousHash && !auth::revokeApprovalToken(tx, *previousHash)) return std::nullopt;  // already spent
  auto token = auth::issueApprovalToken(tx, grant, call.now);
  // Only the hash is stored, so the next call cannot repeat this token; it uses the hash to revoke
  // it and issues another.
  tx.prepare("UPDATE approval_requests SET token_hash = ? WHERE id = ?")
      .bind(1, auth::approvalTokenHash(token))
      .bind(2, approval["id"].get<std::string>())
      .run();
  return token;
}

}  // namespace pantrova::cloud::approvals
