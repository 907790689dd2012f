/*
 * Issues, revokes and spends one-time tokens for approved actions. The plain token leaves only as
 * the return value of issuing, and the table is searched by its hash. Spending marks the row and
 * keeps it, which is how revoking can later tell a spent token from an unused one.
 */
#include "auth/approval_tokens.h"

#include <array>
#include <string_view>

#include "auth/limits.h"
#include "auth/secrets.h"

namespace pantrova::cloud::auth {
namespace {

// Amounts and quantities are compared in thousandths, as the engine counts them.
std::int64_t thousandths(double value) { return static_cast<std::int64_t>(value * 1000 + (value < 0 ? -0.5 : 0.5)); }

}  // namespace

// The match is exact, including upper case. An action added here becomes acceptable in
// newApprovalFrom as well.
bool isApprovalAction(const std::string& action) {
  static constexpr std::array<std::string_view, 8> actions = {"VOID_BILL",    "CANCEL_ORDER",      "CANCEL_KOT",
                                                              "NC_KOT",       "REPRINT_BILL",      "DISCOUNT_OVER_CAP",
                                                              "EDIT_PRINTED_BILL", "OPEN_DRAWER"};
  for (auto known : actions) {
    if (known == action) return true;
  }
  return false;
}

std::string issueApprovalToken(store::Transaction& tx, const ApprovalGrant& grant, kernel::TimePoint now) {
  auto token = randomToken();
  auto& insert = tx.prepare(
      "INSERT INTO auth_approval_tokens (token_hash, outlet_id, action, entity_id, max_thousandths, approved_by_user_id, "
      "approved_by_name, expires_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, tokenHash(token)).bind(2, grant.outletId).bind(3, grant.action).bind(4, grant.entityId);
  // A limit of 250.5 is stored as 250500, and NULL means no limit. Rounding to whole thousandths
  // hides floating-point noise: 0.1 + 0.2 and 0.3 both give 300.
  if (grant.maxValue) insert.bind(5, thousandths(*grant.maxValue));
  else insert.bindNull(5);
  insert.bind(6, grant.approvedByUserId).bind(7, grant.approvedByName);
  insert.bind(8, kernel::epochMillis(now + kApprovalTokenLifetime)).run();
  return token;
}

std::string approvalTokenHash(const std::string& token) { return tokenHash(token); }

bool revokeApprovalToken(store::Transaction& tx, const std::string& hash) {
  auto& spent = tx.prepare("SELECT used_at FROM auth_approval_tokens WHERE token_hash = ?");
  spent.bind(1, hash);
  // Only a spent token gives false. For an unknown hash the delete below finds nothing and the
  // answer is still true.
  if (spent.step() && !spent.isNull(0)) return false;
  tx.prepare("DELETE FROM auth_approval_tokens WHERE token_hash = ?").bind(1, hash).run();
  return true;
}

bool spendApprovalToken(store::Transaction& tx, const std::string& token, const SpendRequest& request,
                        kernel::TimePoint now) {
  auto hash = tokenHash(token);
  auto& query = tx.prepare(
      "SELECT entity_id, max_thousandths FROM auth_approval_tokens WHERE token_hash = ? AND outlet_id = ? AND action = ? "
      "AND used_at IS NULL AND expires_at > ?");
  // A token is refused from the very millisecond of its expiry, since expires_at must be later
  // than now.
  query.bind(1, hash).bind(2, request.outletId).bind(3, request.action).bind(4, kernel::epochMillis(now));
  if (!query.step()) return false;
  if (!query.isNull(0) && request.entityId && query.text(0) != *request.entityId) return false;
  // With 250.5 approved, 250.5 passes, while 250.501 becomes 250501 and is refused.
  if (!query.isNull(1) && request.value && thousandths(*request.value) > query.integer(1)) return false;
  // The checks above return before this update, so a call that does not fit leaves the token
  // unspent for the right one.
  tx.prepare("UPDATE auth_approval_tokens SET used_at = ? WHERE token_hash = ?")
      .bind(1, kernel::epochMillis(now))
      .bind(2, hash)
      .run();
  return true;
}

}  // namespace pantrova::cloud::auth
