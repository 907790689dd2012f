/*
 * Takes payments onto a bill held as JSON. checkedPayments runs first and outside the payment's
 * transaction, because it opens transactions of its own. receivePayments then works in the
 * caller's transaction: it has takePayments apply each mode's effect and complete the invoice,
 * then saves it, brings the order along and emits the events. The invoice object is the shared
 * state, so what is saved and announced is what takePayments left in it.
 */
#include "billing/tenders.h"

#include "auth/guard.h"
#include "billing/credit_accounts.h"
#include "billing/gift_vouchers.h"
#include "order_records/rupees.h"
#include "billing/shift_store.h"
#include "crm/customer_store.h"
#include "crm/wallet_otp.h"
#include "hotel/hotel_feature.h"
#include "hotel/room_folios.h"
#include "http/api_error.h"
#include "kernel/outlet_catalog.h"
#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/record_statuses.h"
#include "kernel/time_text.h"
#include "order_records/invoice_store.h"
#include "order_records/order_sync.h"
#include "printing/print_jobs.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textOr;

// Only these two statuses are refused, each with its own wording. A bill with another status, or
// none, passes.
void checkPayable(const json& invoice) {
  const std::string status = textOr(invoice, "status");
  if (status == invoice_status::kSettled) throw http::validationFailed("This bill is already paid.");
  if (status == invoice_status::kVoided) throw http::validationFailed("This bill was voided. Make a new bill to take payment.");
}

json shiftIdFor(kernel::Call& call, store::Transaction& tx, const TakenPayment& p) {
  const std::string userId = call.staff ? call.staff->userId : "";
  const auto shift = openShiftOf(tx, call.outletId, userId);
  // The setting is read only for cash without an open shift, and a missing setting counts as
  // false. Other modes, and cash where the setting is off, are recorded with a null shift.
  if (p.mode == "CASH" && !shift) {
    const json settings = call.services.catalog.settings(tx, call.outletId);
    if (settings.value("requireShiftForSettlement", false)) {
      throw http::validationFailed("Cash needs an open cashier shift. Open your shift first.");
    }
  }
  return shift ? shift->at("id") : json(nullptr);
}

// The mode's own effect outside the bill; the payment record is completed in place.
void applyMode(kernel::Call& call, store::Transaction& tx, const json& invoice, json& record, const TakenPayment& p) {
  if (p.mode == "CORPORATE_CREDIT") {
    const json account = chargeCreditAccount(tx, call.outletId, textOr(p.wire, "creditAccountId"), p.amount);
    record["referenceNo"] = account.value("name", json());
  } else if (p.mode == "LOYALTY_WALLET") {
    const std::string customerId = textOr(p.wire, "customerId");
    // The code ends here, not in checkWalletOtp, which leaves it live. A second wallet payment by
    // the same guest in one request is therefore refused, since its code is already spent. Both
    // the spending and the debit go through tx, so they must be kept or dropped together.
    crm::spendWalletOtp(call, tx, textOr(invoice, "id"), customerId);
    crm::debitWallet(tx, call.outletId, customerId, p.amount);
    // The record began as a copy of the wire, so the code the guest gave would otherwise be saved
    // with the bill.
    record.erase("walletOtp");
  } else if (p.mode == "GIFT_VOUCHER") {
    const json voucher = redeemGiftVoucher(tx, call.outletId, textOr(p.wire, "referenceNo"), p.amount);
    record["referenceNo"] = voucher.at("code");
  } else if (p.mode == "ROOM_POST") {
    // The hotel feature was tested in checkedPayments; the staff member's permission is tested
    // here, before the room is charged.
    auth::requirePermission(call, "CAN_POST_TO_ROOM");
    hotel::postToRoom(tx, call.outletId, textOr(p.wire, "roomNumber"), p.amount);
    record["referenceNo"] = "Room " + textOr(p.wire, "roomNumber");
  }
}

}  // namespace

std::vector<std::string> acceptedModes(const json& bootstrap) {
  std::vector<std::string> modes;
  // An entry may be a plain string or an object: ["CASH", {"mode": "CARD"}] gives CASH and CARD.
  // An object without a mode is skipped.
  for (const auto& m : bootstrap.value("paymentModes", json::array())) {
    if (m.is_string()) modes.push_back(m.get<std::string>());
    else if (auto mode = kernel::textField(m, "mode")) modes.push_back(*mode);
  }
  return modes;
}

std::vector<TakenPayment> checkedPayments(kernel::Call& call, const std::vector<json>& wire,
                                          const std::string& invoiceId) {
  std::vector<TakenPayment> payments;
  call.services.db.read([&](store::Transaction& tx) {
    const auto modes = acceptedModes(call.services.catalog.outlet(tx, call.outletId)->bootstrap);
    for (const auto& w : wire) {
      payments.push_back(checkedPayment(w, modes));
      if (payments.back().mode == "ROOM_POST") hotel::requireHotelFeature(call, tx);
    }
  });
  // This loop waits until the read has ended, because checkWalletOtp opens a write transaction. It
  // also means that a payment refused above costs the guest no wrong try.
  for (const auto& p : payments) {
    if (p.mode != "LOYALTY_WALLET") continue;
    crm::checkWalletOtp(call, invoiceId, textOr(p.wire, "customerId"), textOr(p.wire, "walletOtp"));
  }
  return payments;
}

// Sums are kept in Paise and written back as rupees. With a grandTotal of 1000 and 400 already
// paid, payments of 350 and 250 bring paid to 1000 and the balance to 0, so the bill is settled.
// With the 350 alone the balance is 250 and the status stays. Tips are added apart and never
// reduce the balance.
engine::Paise takePayments(kernel::Call& call, store::Transaction& tx, json& invoice,
                           const std::vector<TakenPayment>& payments, bool settling) {
  checkPayable(invoice);
  const engine::Paise grandTotal = paiseOf(invoice.value("grandTotal", json(0)));
  engine::Paise paid = paiseOf(invoice.value("paidAmount", json(0)));
  engine::Paise tips = paiseOf(invoice.value("tipTotal", json(0)));
  // Coverage is tested before the first mode takes effect, so a refusal here leaves the invoice
  // and the accounts untouched.
  checkCoverage(grandTotal - paid, payments, settling);
  engine::Paise change;
  for (const auto& p : payments) {
    json record = p.wire;
    // These members replace any of the same name that came in on the wire.
    record.update({{"id", kernel::newRecordId(call.now)},
                   {"status", "SUCCESS"},
                   {"changeGiven", rupeesOf(p.change())},
                   {"shiftId", shiftIdFor(call, tx, p)},
                   {"receivedByName", call.staff ? json(call.staff->name) : json(nullptr)},
                   {"terminalId", call.device ? json(call.device->terminalId) : json(nullptr)},
                   {"createdAt", kernel::isoTime(call.now)}});
    // Must follow the update and precede the push: it may still change the record, and push_back
    // stores a copy. If a later payment throws, the invoice already holds the earlier records with
    // the old paidAmount, so the caller must discard it.
    applyMode(call, tx, invoice, record, p);
    invoice["payments"].push_back(record);
    paid += p.amount;
    tips += p.tip;
    change += p.change();
  }
  invoice["paidAmount"] = rupeesOf(paid);
  invoice["tipTotal"] = rupeesOf(tips);
  invoice["balanceDue"] = rupeesOf(grandTotal - paid);
  if (paid >= grandTotal) {
    invoice["status"] = invoice_status::kSettled;
    invoice["settledAt"] = kernel::isoTime(call.now);
  }
  return change;
}

namespace {

bool takesCash(const std::vector<TakenPayment>& payments) {
  for (const auto& p : payments) {
    if (p.mode == "CASH") return true;
  }
  return false;
}

}  // namespace

engine::Paise receivePayments(kernel::Call& call, store::Transaction& tx, json& invoice,
                              const std::vector<TakenPayment>& payments, Receiving how) {
  const engine::Paise change = takePayments(call, tx, invoice, payments, how.settling);
  saveInvoice(tx, call.outletId, invoice);
  syncOrderWithInvoice(call, tx, invoice);
  // One pulse is queued, however many of the payments are cash.
  if (how.openDrawer && takesCash(payments)) printing::queueDrawerPulse(call, tx);
  call.emit("payment.received", {{"orderId", invoice.at("orderId")},
                                 {"invoiceId", invoice.at("id")},
                                 {"status", invoice.at("status")},
                                 {"balanceDue", invoice.at("balanceDue")}});
  announceInvoice(call, invoice);
  return change;
}

}  // namespace pantrova::cloud::billing
