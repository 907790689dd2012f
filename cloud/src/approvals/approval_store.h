#pragma once
// Remote approval requests of an outlet: asked by one staff member, decided
// by a manager; an approved request yields a one-time approval token for
// its requester.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/request_body.h"
#include "store/database.h"

namespace pantrova::cloud::approvals {

// A pending request is treated as expired after this long.
inline constexpr std::chrono::minutes kPendingLifetime{30};

struct NewApproval {
  std::string action;
  std::string entityType;
  std::optional<std::string> entityId;
  std::string summary;
  std::optional<double> maxValue;
};
// VALIDATION_FAILED with a message per field.
NewApproval newApprovalFrom(const kernel::RequestBody& body);

nlohmann::json createApproval(store::Transaction& tx, const kernel::Call& call, const NewApproval& request);
// NOT_FOUND when missing or of another outlet.
nlohmann::json loadApproval(store::Transaction& tx, const kernel::Call& call, const std::string& approvalId);
nlohmann::json listApprovals(store::Transaction& tx, const kernel::Call& call, const std::optional<std::string>& status);
// STALE_VERSION when it is no longer pending.
nlohmann::json decideApproval(store::Transaction& tx, const kernel::Call& call, const std::string& approvalId,
                              bool approve, const std::optional<std::string>& note);
// A fresh approval token for the requester of an approved request (an
// earlier unused one is revoked); nothing otherwise.
std::optional<std::string> tokenForRequester(store::Transaction& tx, const kernel::Call& call,
                                             const nlohmann::json& approval);

}  // namespace pantrova::cloud::approvals
