/*
 * Each check here returns quietly or throws, so a handler that gets past the call may go on. The
 * two permission checks treat a call without a staff member like one whose role lacks the
 * permission. Of the three, the approval check is the one that can spend something, a token from
 * the request body.
 */
#include "auth/guard.h"

#include "auth/approval_tokens.h"
#include "auth/feature_flags.h"
#include "http/api_error.h"
#include "kernel/request_body.h"

namespace pantrova::cloud::auth {

void requireApproval(kernel::Call& call, store::Transaction& tx, const std::string& permission,
                     const std::string& action, const std::optional<std::string>& entityId,
                     const std::optional<double>& value) {
  // A permission holder passes before the body is read, so a token sent along stays unspent.
  if (call.staff && call.staff->has(permission)) return;
  const std::string token = kernel::RequestBody(call.request.body).textOr("approvalToken");
  if (token.empty()) throw http::approvalRequired(action, "A manager needs to approve this.");
  // A refused token gives the same kind of error as a missing one, with other words, so the
  // counter can ask for approval again.
  if (!spendApprovalToken(tx, token, {call.outletId, action, entityId, value}, call.now)) {
    throw http::approvalRequired(action, "This approval has expired or was already used. Ask a manager again.");
  }
}

void requirePermission(const kernel::Call& call, const std::string& permission) {
  if (call.staff && call.staff->has(permission)) return;
  throw http::forbidden("Your role does not allow this. Ask a manager.");
}

void requireFeature(const kernel::Call& call, store::Transaction& tx, const std::string& flag,
                    const std::string& featureName) {
  if (featureOn(tx, call.outletId, flag)) return;
  throw http::forbidden(featureName + " is switched off for this restaurant.", {{"feature", flag}});
}

}  // namespace pantrova::cloud::auth
