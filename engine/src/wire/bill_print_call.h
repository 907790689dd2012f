#pragma once
// The inputs of bill-layout and bill-escpos, read apart from the work on them
// so that the reading and the layout and encoding can be timed one by one.
#include <string>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/receipts/bill_layout.h"
#include "json/reader.h"

namespace pantrova::engine::json {

struct BillLayoutCall {
  receipts::BillPrintData bill;
  receipts::ReceiptTemplate settings;
  receipts::BillPrintOptions options;
};
// {bill, settings, paperWidthMm, cut, openDrawer}: the call's paper width and
// cut, else the template's.
BillLayoutCall readBillLayoutCall(const Reader& in);
receipts::PrintDocument layOutBill(const BillLayoutCall& call, const TimeZones& zones);

struct BillEscPosCall {
  BillLayoutCall layout;
  int copies = 1;  // clamped to the printer's limits
  bool withDocument = true;
};
// bill-layout's input with {copies, bytesOnly}.
BillEscPosCall readBillEscPosCall(const Reader& in);
// {base64, document}, or only {base64} when the call asked for the bytes only.
std::string billEscPosAnswer(const BillEscPosCall& call, const TimeZones& zones);

// Shared by the receipt operations.
std::int64_t paperWidthOf(const Reader& in, const Reader& settings);
receipts::CutMode cutOf(const Reader& in, const Reader& settings);
int copiesOf(const Reader& in);

}  // namespace pantrova::engine::json
