#pragma once
// One-time codes that let a guest pay from the loyalty wallet: six digits,
// sent to the guest's phone, kept only as a slow hash, valid for ten minutes
// and for one bill; five wrong tries end a code.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::crm {

std::string walletOtpTableSql();

// Sends a fresh code for the bill (an earlier one of the same bill and guest
// ends) and answers {sent, to (masked), expiresAt}.
nlohmann::json sendWalletOtp(kernel::Call& call, store::Transaction& tx, const std::string& invoiceId,
                             const std::string& customerId);

// Checks the code in its own transaction, so that a wrong try is counted
// even though the payment fails. VALIDATION_FAILED when it does not match.
void checkWalletOtp(kernel::Call& call, const std::string& invoiceId, const std::string& customerId,
                    const std::string& code);
// The code last sent to the guest with this mobile number, while it can
// still pay (sent, not used, replaced, locked or expired): what the guest's
// phone shows, for the tester who plays the guest.
std::optional<std::string> waitingWalletOtp(store::Transaction& tx, const std::string& outletId,
                                            const std::string& phone, kernel::TimePoint now);

// Inside the payment's transaction: the checked code cannot be used again.
void spendWalletOtp(kernel::Call& call, store::Transaction& tx, const std::string& invoiceId,
                    const std::string& customerId);

}  // namespace pantrova::cloud::crm
