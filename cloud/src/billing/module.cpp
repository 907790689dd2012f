/*
 * Bundles what billing adds to the server into one kernel::Module: its table definitions, a
 * function that loads seed records, and a callback that registers its routes. The SQL comes from
 * the functions of the individual stores, which keeps each schema beside the queries that rely on
 * it.
 */
#include "billing/module.h"

#include "billing/credit_accounts.h"
#include "billing/gift_vouchers.h"
#include "billing/routes.h"
#include "billing/shift_store.h"
#include "billing/upi_qrs.h"
#include "kernel/record_fields.h"
#include "order_records/invoice_store.h"

namespace pantrova::cloud::billing {
namespace {

// Seeds credit accounts and gift vouchers only; the other billing tables get no records from here.
void seedBilling(store::Transaction& tx, const nlohmann::json& seed) {
  kernel::forEachSeedRecord(seed, "creditAccounts", [&](const std::string& outletId, const nlohmann::json& record) {
    seedCreditAccount(tx, outletId, record);
  });
  kernel::forEachSeedRecord(seed, "giftVouchers", [&](const std::string& outletId, const nlohmann::json& record) {
    seedGiftVoucher(tx, outletId, record);
  });
}

}  // namespace

kernel::Module module() {
  return {"billing",
          {{"billing-001-invoices", invoiceTableSql()},
           {"billing-002-credit-accounts", creditAccountTableSql()},
           {"billing-003-shifts", shiftTableSql()},
           {"billing-004-upi-qrs", upiQrTableSql()},
           {"billing-005-gift-vouchers", giftVoucherTableSql()}},
          seedBilling,
          [](kernel::Router& router, kernel::Services&) {
            // The services argument stays unnamed because handlers reach the services through
            // their call.
            addBillRoutes(router);
            addInvoiceRoutes(router);
            addInvoiceChangeRoutes(router);
            addPaymentRoutes(router);
            addCashRoutes(router);
          }};
}

}  // namespace pantrova::cloud::billing
