/*
 * Plays the people outside the counter: a guest paying by UPI or calling from a table, and the
 * phone that receives codes and bills. The acting commands go through asTheOutsideWorld, which
 * gives them a kernel::Call and a write transaction. The commands that only look something up open
 * the database and read. All of them run inside refusedAsStatus1, so a refusal is printed and
 * gives exit status 1.
 */
#include "app/outside_world.h"

#include <cctype>
#include <iostream>

#include "app/cloud_service.h"
#include "app/data_commands.h"
#include "billing/upi_qrs.h"
#include "crm/customer_store.h"
#include "crm/message_outbox.h"
#include "crm/wallet_otp.h"
#include "floor/table_calls.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/service_clock.h"
#include "live/event_relay.h"
#include "order_records/invoice_store.h"
#include "order_records/rupee_text.h"
#include "order_records/rupees.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "tenant/cached_catalog.h"

namespace pantrova::cloud::app {
namespace {

using nlohmann::json;

// Runs `work` as a call from outside (no device, no staff) in one write
// transaction; its live events are handed to the running service after the commit.
template <typename Work>
void asTheOutsideWorld(const Options& options, Work&& work) {
  auto db = openServiceDatabase(options);
  live::RelayingBus bus(*db);
  tenant::CachedCatalog catalog;
  engine::SystemTimeZones zones;
  kernel::Services services{*db, bus, catalog, zones, &kernel::serviceNow};
  // The call is built on this empty request, so it has to live until publishOutbox is done.
  const http::Request request;
  kernel::Call call{request, "outside", std::nullopt, std::nullopt, "", services, kernel::serviceNow(), {}};
  db->write([&](store::Transaction& tx) {
    // The call starts without an outlet, because finding the default one needs the transaction.
    call.outletId = commandOutlet(tx, options);
    work(call, tx);
  });
  // Reached only if write returned; when work throws, no event goes out.
  call.publishOutbox();
}

// A refusal in the service's own words, as the counter would show it.
template <typename Command>
int refusedAsStatus1(Command&& command) {
  // Only ApiError is handled here. Other exceptions pass on to main.
  try {
    return command();
  } catch (const http::ApiError& refused) {
    std::cerr << "pantrova-cloud: " << refused.what() << "\n";
    return 1;
  }
}

std::string upperCase(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int payByUpi(const Options& options) {
  return refusedAsStatus1([&] {
    // Declared outside the transaction, because the printing happens after it has ended.
    billing::UpiPayment paid;
    asTheOutsideWorld(options, [&](kernel::Call& call, store::Transaction& tx) {
      // Accepts the invoice's id or its number; the payment below is then reported by the id
      // found.
      const json invoice = billing::loadInvoiceByIdOrNumber(tx, call.outletId, options.operands.at(0));
      paid = billing::reportUpiPayment(call, tx, kernel::textOr(invoice, "id"));
    });
    // Takes the last entry of the list as the payment just reported.
    const json& payment = paid.invoice.at("payments").back();
    std::cout << kernel::textOr(paid.invoice, "invoiceNumber") << " paid "
              << billing::rupeeText(paiseOf(payment.at("amount"))) << " by UPI, UTR " << paid.utr << "; "
              << (kernel::textOr(paid.invoice, "status") == "SETTLED"
                      ? std::string("the bill is settled")
                      : billing::rupeeText(paiseOf(paid.invoice.at("balanceDue"))) + " still due")
              << std::endl;
    return 0;
  });
}

int callFromTable(const Options& options) {
  return refusedAsStatus1([&] {
    json raised;
    const std::string& table = options.operands.at(0);
    asTheOutsideWorld(options, [&](kernel::Call& call, store::Transaction& tx) {
      // The typed text is passed as both id and code; this command does not decide which one it
      // was given. The kind may be typed in lower case: "water" becomes "WATER".
      raised = floor::raiseTableCall(call, tx, {{"tableId", table}, {"tableCode", table}},
                                     upperCase(options.operands.at(1)));
    });
    std::cout << "Table " << kernel::textOr(raised, "tableCode") << ": " << kernel::textOr(raised, "callType")
              << " call " << kernel::textOr(raised, "id") << std::endl;
    return 0;
  });
}

int printWalletOtp(const Options& options) {
  return refusedAsStatus1([&] {
    // The number is checked before the database is opened, so a mistyped one is refused without
    // touching the data folder.
    const auto phone = crm::normalisedPhone(options.operands.at(0));
    if (!phone) throw http::validationFailed("Enter a 10-digit Indian mobile number");
    std::optional<std::string> code;
    auto db = openServiceDatabase(options);
    db->read([&](store::Transaction& tx) {
      code = crm::waitingWalletOtp(tx, commandOutlet(tx, options), *phone, kernel::serviceNow());
    });
    // Thrown after the read has ended; it ends as a message and status 1, with nothing printed as
    // a code.
    if (!code) throw http::validationFailed("No wallet OTP is waiting for " + *phone + ".");
    std::cout << *code << std::endl;
    return 0;
  });
}

// One JSON object a line: {"sentAt", "to", "invoiceNumber", "invoiceId", "text"}.
int listSentBills(const Options& options) {
  return refusedAsStatus1([&] {
    auto db = openServiceDatabase(options);
    db->read([&](store::Transaction& tx) {
      for (const auto& message : crm::messagesOn(tx, commandOutlet(tx, options), "WHATSAPP")) {
        // A field the message lacks is written as null, so each line has the same five keys. With
        // no messages the loop prints nothing and the status is still 0.
        std::cout << json{{"sentAt", message.value("createdAt", json())},
                          {"to", message.value("to", json())},
                          {"invoiceNumber", message.value("invoiceNumber", json())},
                          {"invoiceId", message.value("invoiceId", json())},
                          {"text", message.value("text", json())}}
                         .dump()
                  << "\n";
      }
    });
    // The lines end in a plain newline, which does not flush.
    std::cout.flush();
    return 0;
  });
}

}  // namespace pantrova::cloud::app
