#pragma once
// Permission checks for guarded actions: the staff member's role has the
// permission, or the body carries an unused `approvalToken` issued for this
// action (and entity, when it names one); otherwise APPROVAL_REQUIRED with
// details.action. A token is spent inside the caller's transaction.
#include <optional>
#include <string>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

// `value` (a quantity or discount) must not exceed the approval's maxValue.
void requireApproval(kernel::Call& call, store::Transaction& tx, const std::string& permission,
                     const std::string& action, const std::optional<std::string>& entityId,
                     const std::optional<double>& value = std::nullopt);

// Plain permission, no approval path: FORBIDDEN with the staff's words.
void requirePermission(const kernel::Call& call, const std::string& permission);

// A feature of the tenant (auth/feature_flags.h) that is switched off:
// FORBIDDEN with `details.feature`, naming it as the staff know it.
void requireFeature(const kernel::Call& call, store::Transaction& tx, const std::string& flag,
                    const std::string& featureName);

}  // namespace pantrova::cloud::auth
