/*
 * Assembles the guest module from its table definitions, a seeding step and its routes. The tables
 * for guests, messages and wallet codes are listed in that order, each under its own key.
 */
#include "crm/module.h"

#include "crm/customer_store.h"
#include "crm/guest_history.h"
#include "crm/message_outbox.h"
#include "crm/wallet_otp.h"
#include "kernel/record_fields.h"
#include "kernel/service_clock.h"

namespace pantrova::cloud::crm {
namespace {

void seedCustomers(store::Transaction& tx, const nlohmann::json& seed) {
  kernel::forEachSeedRecord(seed, "customers", [&](const std::string& outletId, const nlohmann::json& record) {
    // Seeding has no call to take the time from, so the service clock dates the visits.
    seedCustomer(tx, outletId, withEarlierVisitsDated(record, kernel::serviceNow()));
  });
}

}  // namespace

kernel::Module module() {
  return {"crm",
          {{"crm-001-customers", customerTableSql()},
           {"crm-002-messages", messageTableSql()},
           {"crm-003-wallet-otps", walletOtpTableSql()}},
          seedCustomers,
          [](kernel::Router& router, kernel::Services&) { addCustomerRoutes(router); }};
}

}  // namespace pantrova::cloud::crm
