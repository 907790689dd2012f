#pragma once
// Staff members as the credentials see them: who may work at an outlet, who
// typed a PIN or tapped a card, and the role that a session carries.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/request_body.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

struct StaffCredential {
  std::string userId;
  std::optional<std::string> pinHash;
  std::optional<std::string> cardHash;
};

// A typed PIN (4 digits) or a tapped card, from the body's `pin` or `rfidUid`;
// VALIDATION_FAILED when neither is usable.
struct SignInSecret {
  bool isCard = false;
  std::string value;
};
SignInSecret signInSecretFrom(const kernel::RequestBody& body);

// Active staff of the tenant who may work at the outlet.
std::vector<StaffCredential> staffOfOutlet(store::Transaction& tx, const std::string& tenantId,
                                           const std::string& outletId);
// The one whose PIN or card matches (slow hashes: call outside a transaction).
std::optional<std::string> identify(const std::vector<StaffCredential>& staff, const SignInSecret& secret);

// The staff member with role and permissions; nothing when unknown or inactive.
std::optional<kernel::Staff> loadStaff(store::Transaction& tx, const std::string& userId);

}  // namespace pantrova::cloud::auth
