#pragma once
// Taking checked payments onto a bill: each mode's effect (dues account,
// wallet, room, cash shift), the payment records, the balance and status.
#include <vector>

#include <nlohmann/json.hpp>

#include "billing/payment_rules.h"
#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::billing {

// The modes the outlet accepts (empty: every mode).
std::vector<std::string> acceptedModes(const nlohmann::json& bootstrap);

// The checked payments of a request body: `payments` (settle) or the body
// itself (one payment). Wallet codes are checked here, before the payment's
// transaction, so that wrong tries are counted.
std::vector<TakenPayment> checkedPayments(kernel::Call& call, const std::vector<nlohmann::json>& wire,
                                          const std::string& invoiceId);

// Adds the payments to the open invoice (changed in place) and returns the
// change to hand back. `settling`: they must cover the balance exactly.
engine::Paise takePayments(kernel::Call& call, store::Transaction& tx, nlohmann::json& invoice,
                           const std::vector<TakenPayment>& payments, bool settling);

struct Receiving {
  bool settling = false;    // the payments must cover the balance exactly
  bool openDrawer = false;  // cash among them opens the drawer
};

// takePayments, then the bill saved, its order brought along, the drawer
// opened for cash, and "payment.received" put on the call's outbox.
engine::Paise receivePayments(kernel::Call& call, store::Transaction& tx, nlohmann::json& invoice,
                              const std::vector<TakenPayment>& payments, Receiving how);

}  // namespace pantrova::cloud::billing
