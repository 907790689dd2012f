// POST /auth/manager-verify: a manager's PIN or card typed on this counter
// approves one action; the answer is a one-time approval token.
#include "auth/approval_tokens.h"
#include "auth/limits.h"
#include "auth/pin_check.h"
#include "auth/wrong_attempts.h"
#include "http/api_error.h"
#include "http/request.h"
#include "kernel/request_body.h"
#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

using nlohmann::json;

// Fills the grant from the request alone; managerVerify adds the approver once that person is
// known. An unknown action is refused here, before any PIN is looked at, so it does not count as a
// wrong attempt.
ApprovalGrant grantRequested(const kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  const std::string action = body.textOr("action");
  if (!isApprovalAction(action)) {
    throw http::validationFailed("Choose what is being approved.", {{"action", "Unknown approval action."}});
  }
  ApprovalGrant grant;
  grant.outletId = call.outletId;
  grant.action = action;
  grant.entityId = body.textField("entityId");
  grant.maxValue = body.number("maxValue", "The amount to approve");
  return grant;
}

http::Response managerVerify(kernel::Call& call) {
  auto grant = grantRequested(call);
  // This runs before the write below opens, because identifyOnDevice uses its own transactions and
  // compares slow hashes between them.
  auto approverId = identifyOnDevice(call, signInSecretFrom(kernel::RequestBody(call.request.body)));
  json answer;
  call.services.db.write([&](store::Transaction& tx) {
    auto approver = loadStaff(tx, approverId);
    // Knowing who typed the PIN is not enough. A correct PIN without this permission ends in
    // FORBIDDEN, and the throw comes before a token is issued.
    if (!approver || !approver->has("CAN_APPROVE_EXCEPTIONS")) {
      throw http::forbidden((approver ? approver->name : std::string("This person")) +
                            " cannot approve this. A manager's PIN or card is needed.");
    }
    grant.approvedByUserId = approver->userId;
    grant.approvedByName = approver->name;
    // The stated expiry counts from the same call.now that the token is issued with: a call at
    // 12:00:00 answers 12:05:00.
    answer = {{"approvalToken", issueApprovalToken(tx, grant, call.now)},
              {"approvedBy", {{"id", approver->userId}, {"name", approver->name}}},
              {"expiresAt", kernel::isoTime(call.now + kApprovalTokenLifetime)}};
  });
  return http::Response::json(answer);
}

}  // namespace pantrova::cloud::auth
