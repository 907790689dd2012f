#pragma once
// The endpoints of bills, payments, dues accounts, shifts and the drawer.
#include "kernel/call.h"
#include "kernel/router.h"

namespace pantrova::cloud::billing {

void addBillRoutes(kernel::Router& router);         // POST /orders/{id}/bill
void addInvoiceRoutes(kernel::Router& router);      // read, list, receipt, send, UPI QR
void addInvoiceChangeRoutes(kernel::Router& router);  // void, reprint, payment mode
void addPaymentRoutes(kernel::Router& router);      // settle, add payment, wallet OTP
void addCashRoutes(kernel::Router& router);         // shifts, drawer, dues accounts

}  // namespace pantrova::cloud::billing
