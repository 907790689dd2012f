#pragma once
// One-time approval tokens: issued when a manager approves an action (on the
// spot or remotely), bound to the outlet, the action, the entity and the
// largest value approved; spent by the guarded call. Stored as hashes.
#include <optional>
#include <string>

#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

struct ApprovalGrant {
  std::string outletId;
  std::string action;
  std::optional<std::string> entityId;
  std::optional<double> maxValue;
  std::string approvedByUserId;
  std::string approvedByName;
};

std::string issueApprovalToken(store::Transaction& tx, const ApprovalGrant& grant, kernel::TimePoint now);

// The stored form of a token, and revoking an unused one (false when it was already spent).
std::string approvalTokenHash(const std::string& token);
bool revokeApprovalToken(store::Transaction& tx, const std::string& tokenHash);

// The approval actions the counter knows (ApprovalAction).
bool isApprovalAction(const std::string& action);

struct SpendRequest {
  std::string outletId;
  std::string action;
  std::optional<std::string> entityId;  // when both name an entity, they must match
  std::optional<double> value;          // must not exceed the approved maxValue
};
// Marks the token used when it fits; false when unknown, used, expired or for something else.
bool spendApprovalToken(store::Transaction& tx, const std::string& token, const SpendRequest& request,
                        kernel::TimePoint now);

}  // namespace pantrova::cloud::auth
