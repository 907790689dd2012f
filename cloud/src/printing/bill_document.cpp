/*
 * Shapes an invoice and its order into the flat print data of a bill, and has the engine lay out
 * bill or KOT data for a given paper. For a bill the path is billPrintData, then billDocument with
 * a PaperFormat such as paperOf returns; a KOT enters at kotDocument with its data already made.
 * Both documents share one layout helper and take their template settings from the outlet in
 * `bootstrap`. Nothing is stored here: each result depends on the records passed in and the
 * engine's answer.
 */
#include "printing/bill_document.h"

#include "kernel/record_fields.h"
#include "kernel/record_statuses.h"
#include "pantrova/engine/receipts/print_sources.h"
#include "printing/engine_call.h"
#include "printing/record_labels.h"

namespace pantrova::cloud::printing {
namespace {

constexpr int kDefaultPaperMm = 80;

// The values are matched to OutletParticulars by position, so a new or moved one must keep that
// type's order; two swapped texts would still compile. The pin code is looked up under `pinCode`
// first, then under `pincode`.
engine::receipts::OutletParticulars particularsOf(const nlohmann::json& outlet) {
  return {kernel::textOr(outlet, "brandName"), kernel::textOr(outlet, "outletName"), kernel::textOr(outlet, "address"),
          kernel::textOr(outlet, "city"),      kernel::textOr(outlet, "pinCode", kernel::textOr(outlet, "pincode")),    kernel::textOr(outlet, "phone"),
          kernel::textOr(outlet, "gstin"),     kernel::textOr(outlet, "fssaiNo")};
}

nlohmann::json headerOf(const engine::receipts::BillHeader& h) {
  return {{"brandName", h.brandName}, {"outletName", h.outletName}, {"address", h.address},
          {"phone", h.phone},         {"gstin", h.gstin},           {"fssaiNo", h.fssaiNo}};
}

// Payments in any status but SUCCESS are left off the bill. With a SUCCESS payment of 300 and
// another of 200 in a different status, only the 300 is listed.
nlohmann::json successfulPayments(const nlohmann::json& invoice) {
  nlohmann::json payments = nlohmann::json::array();
  for (const auto& p : invoice.value("payments", nlohmann::json::array())) {
    if (kernel::textOr(p, "status") != "SUCCESS") continue;
    payments.push_back({{"mode", paymentModeLabel(kernel::textOr(p, "mode"))}, {"amount", p.value("amount", 0.0)}});
  }
  return payments;
}

// `dataKey` is the member of the input under which the engine operation finds the print data, so
// it must go with `operation`: "bill" with bill-layout, "kot" with kot-layout.
nlohmann::json layout(const char* operation, const char* dataKey, const nlohmann::json& bootstrap,
                      const nlohmann::json& printData, const PaperFormat& paper, const engine::TimeZones& zones) {
  nlohmann::json input = {{dataKey, printData},
                          {"settings", bootstrap.value("outlet", nlohmann::json::object()).value("receiptTemplate", nlohmann::json::object())},
                          {"paperWidthMm", paper.widthMm},
                          {"cut", paper.cut}};
  // Only a bill may ask for the cash drawer; a KOT's input has no such member, whatever
  // `paper.openDrawer` says. The std::string makes this compare the text and not the pointers.
  if (std::string(dataKey) == "bill") input["openDrawer"] = paper.openDrawer;
  return engineCall(operation, input, zones);
}

}  // namespace

std::string upiPaymentLink(const nlohmann::json& outlet, const nlohmann::json& settings, const nlohmann::json& invoice,
                           const engine::TimeZones& zones) {
  // The payee is the first name found of the settings' `upiPayeeName`, the brand name and the
  // outlet name. The amount is the balance still due, not the grand total, so a bill of 500 with a
  // stored balance of 200 asks for 200.
  const nlohmann::json answer = engineCall(
      "upi-link",
      {{"vpa", kernel::textOr(settings, "upiVpa")},
       {"payeeName", kernel::textOr(settings, "upiPayeeName", kernel::textOr(outlet, "brandName", kernel::textOr(outlet, "outletName")))},
       {"amount", invoice.value("balanceDue", 0.0)},
       {"billNumber", invoice.value("invoiceNumber", nlohmann::json())}},
      zones);
  return kernel::textOr(answer, "link");
}

nlohmann::json billPrintData(const nlohmann::json& bootstrap, const nlohmann::json& settings,
                             const nlohmann::json& order, const nlohmann::json& invoice, const BillFacts& facts,
                             const engine::TimeZones& zones) {
  const nlohmann::json outlet = bootstrap.value("outlet", nlohmann::json::object());
  const auto particulars = particularsOf(outlet);
  const nlohmann::json charges = invoice.value("chargesTax", nlohmann::json::object());
  // Besides marking the print, this flag keeps `upiQrPayload` empty, so that a voided bill carries
  // no QR to pay by and the engine is not asked for a link.
  const bool voided = kernel::textOr(invoice, "status") == invoice_status::kVoided;
  // Amounts, lines and customer come from the invoice, while table, token, waiter and the
  // discount's reason come from the order. Fields read with a null default stay null when absent,
  // so the layout can tell a missing table or token from an empty text.
  nlohmann::json data = {
      {"header", headerOf(engine::receipts::billHeaderFor(particulars))},
      {"title", engine::receipts::billTitleFor(particulars)},
      {"invoiceNumber", invoice.value("invoiceNumber", nlohmann::json())},
      {"billedAt", invoice.value("createdAt", nlohmann::json())},
      {"zone", kernel::textOr(outlet, "timezone", "Asia/Kolkata")},
      {"orderType", orderTypeLabel(kernel::textOr(order, "orderType"))},
      {"tableCode", order.value("tableCode", nlohmann::json())},
      {"roomNumber", order.value("roomNumber", nlohmann::json())},
      {"tokenNumber", order.value("tokenNumber", nlohmann::json())},
      {"pax", order.value("pax", nlohmann::json(0))},
      {"waiterName", kernel::textOr(order, "waiterName")},
      {"customerName", kernel::textOr(invoice, "customerName")},
      {"customerPhone", invoice.value("customerPhone", nlohmann::json())},
      {"customerGstin", kernel::textOr(invoice, "customerGstin")},
      {"lines", invoice.value("lines", nlohmann::json::array())},
      {"discountReason", kernel::textOr(order.value("discount", nlohmann::json::object()), "reason")},
      {"chargesCgst", charges.value("cgst", 0.0)},
      {"chargesSgst", charges.value("sgst", 0.0)},
      {"payments", successfulPayments(invoice)},
      {"voided", voided},
      {"voidReason", kernel::textOr(invoice, "voidReason")},
      {"duplicate", facts.duplicate},
      {"reprint", facts.reprint},
      {"upiQrPayload", voided ? "" : upiPaymentLink(outlet, settings, invoice, zones)}};
  // These amounts keep their invoice names and are copied as stored, never recalculated, so the
  // print agrees with the invoice. An absent one becomes 0.
  for (const char* key : {"subtotal", "discountAmount", "serviceCharge", "packagingCharge", "deliveryCharge",
                          "totalTax", "roundOff", "grandTotal", "balanceDue", "tipTotal"}) {
    data[key] = invoice.value(key, nlohmann::json(0));
  }
  return data;
}

nlohmann::json billDocument(const nlohmann::json& bootstrap, const nlohmann::json& printData,
                            const PaperFormat& paper, const engine::TimeZones& zones) {
  return layout("bill-layout", "bill", bootstrap, printData, paper, zones);
}

nlohmann::json kotDocument(const nlohmann::json& bootstrap, const nlohmann::json& printData,
                           const PaperFormat& paper, const engine::TimeZones& zones) {
  return layout("kot-layout", "kot", bootstrap, printData, paper, zones);
}

PaperFormat paperOf(const nlohmann::json& bootstrap, const nlohmann::json& printer) {
  const nlohmann::json receiptTemplate =
      bootstrap.value("outlet", nlohmann::json::object()).value("receiptTemplate", nlohmann::json::object());
  PaperFormat paper;
  // The printer's own width comes before the template's: 58 on the printer and 80 on the template
  // gives 58. The template is consulted only when the printer has no such key, and a chosen value
  // that is not an integer ends as 80 on the next line.
  const nlohmann::json width = printer.is_object() && printer.contains("paperWidthMm")
                                   ? printer["paperWidthMm"]
                                   : receiptTemplate.value("paperWidthMm", nlohmann::json(kDefaultPaperMm));
  paper.widthMm = width.is_number_integer() ? width.get<int>() : kDefaultPaperMm;
  // The cut mode is resolved separately from the width, so one may come from the printer and the
  // other from the template. `openDrawer` keeps its default of false; a caller that wants the
  // drawer sets it afterwards.
  paper.cut = kernel::textOr(printer, "cutMode", kernel::textOr(receiptTemplate, "autoCutMode", "PARTIAL"));
  return paper;
}

}  // namespace pantrova::cloud::printing
