#pragma once
// The subcommands with which a tester plays the world outside the service,
// on its data folder while it runs: a guest paying a bill's UPI QR through
// the stand-in provider, a guest's call from a table, and what reached a
// guest's phone (the wallet OTP, the e-bills). Live events of the changes go
// out through the running service (live/event_relay.h). Each prints its
// result and returns the exit status: 1 with the service's words when refused.
#include "app/options.h"

namespace pantrova::cloud::app {

int payByUpi(const Options& options);        // upi-pay INVOICE (id or number)
int callFromTable(const Options& options);   // table-call TABLE KIND
int printWalletOtp(const Options& options);  // wallet-otp PHONE
int listSentBills(const Options& options);   // sent-bills

}  // namespace pantrova::cloud::app
