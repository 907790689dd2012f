#pragma once
// The dynamic UPI QR of a bill and the stand-in's UPI provider. The outlet's
// `upiProvider` decides who reports a payment: "STAND_IN" (also when not
// set: the stand-in provider; a tester plays the guest paying with
// `pantrova-cloud upi-pay`) or "UPI_INTENT", a plain UPI link whose payment
// nobody reports and the cashier confirms by hand.
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::billing {

inline constexpr const char* kUpiIntent = "UPI_INTENT";
inline constexpr const char* kStandInUpiProvider = "STAND_IN";

std::string upiQrTableSql();

// A QR for the open bill's balance; an earlier QR of the bill waits no more.
// VALIDATION_FAILED when the outlet has no UPI ID or nothing is due.
nlohmann::json makeUpiQr(kernel::Call& call, store::Transaction& tx, const nlohmann::json& invoice);

struct UpiPayment {
  nlohmann::json invoice;  // as the payment left it
  std::string utr;         // the provider's reference of the payment
};

// The provider reports that the guest paid the bill's waiting QR: its amount
// is taken by UPI with a fresh UTR, and "payment.received" goes out.
UpiPayment reportUpiPayment(kernel::Call& call, store::Transaction& tx, const std::string& invoiceId);

}  // namespace pantrova::cloud::billing
