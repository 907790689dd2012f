#pragma once
// The printed bill: its data (money already in paise) and the layout that
// turns it into a document.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/receipts/print_document.h"
#include "pantrova/engine/receipts/receipt_template.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine::receipts {

// Texts are empty when absent.
struct BillHeader {
  std::string brandName, outletName, address, phone, gstin, fssaiNo;
};

struct BillLine {
  std::string name, variantName, hsnSacCode;
  MilliQty quantity = MilliQty::units(1);
  Paise unitPrice, gross, discount, taxableValue;
  // Tax rates in thousandths of a percent, as printed (0.125 % is 125): the
  // bill prints them as quantity text, finer than the basis points of a sum.
  MilliQty cgstPct, sgstPct, vatPct, cessPct;
  Paise cgst, sgst, vat, cess, total;
  bool isNc = false;
  std::vector<std::string> parts;  // texts of combo parts
};

struct BillPayment {
  std::string mode;  // display text
  Paise amount;
};

struct BillPrintData {
  BillHeader header;
  std::string title, invoiceNumber;
  std::optional<std::int64_t> billedAtMs;
  std::string zone;  // empty: "Asia/Kolkata"
  std::string orderType, tableCode, roomNumber, tokenNumber;
  std::int64_t pax = 0;
  std::string waiterName, customerName, customerPhone, customerGstin;
  std::vector<BillLine> lines;
  Paise subtotal, discountAmount;
  std::string discountReason;
  Paise serviceCharge, packagingCharge, deliveryCharge, chargesCgst, chargesSgst;
  Paise totalTax, roundOff, grandTotal, balanceDue, tipTotal;
  std::vector<BillPayment> payments;
  bool voided = false;
  std::string voidReason;
  bool duplicate = false, reprint = false;
  std::string upiQrPayload, eBillUrl, note;
};

struct BillPrintOptions {
  std::int64_t paperWidthMm = 80;
  CutMode cut = CutMode::None;
  bool openDrawer = false;
};

// The bill's document; `beep` is always false.
PrintDocument billLayout(const BillPrintData& bill, const ReceiptTemplate& settings,
                         const BillPrintOptions& options, const TimeZones& zones);

}  // namespace pantrova::engine::receipts
