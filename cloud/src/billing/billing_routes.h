#pragma once
// The endpoints of bills, payments, dues accounts, shifts and the drawer.
#include "kernel/call.h"
#include "kernel/router.h"

namespace pantrova::cloud::billing {

void addBillRoutes(http::Router& router);         // POST /orders/{id}/bill
void addInvoiceRoutes(http::Router& router);      // read, list, receipt, send, UPI QR
void addInvoiceChangeRoutes(http::Router& router);  // void, reprint, payment mode
void addPaymentRoutes(http::Router& router);      // settle, add payment, wallet OTP
void addCashRoutes(http::Router& router);         // shifts, drawer, dues accounts

}  // namespace pantrova::cloud::billing
