#pragma once
// The bill layout in sections, each adding its lines in the bill's order.
#include "pantrova/engine/receipts/bill_layout.h"
#include "pantrova/engine/receipts/document_builder.h"

namespace pantrova::engine::receipts {

struct BillSection {
  const BillPrintData& bill;
  const ReceiptTemplate& settings;
  DocumentBuilder& out;
};

// Logo, header, outlet numbers, title, watermarks.
void addBillHeading(const BillSection& s);
// Bill number and time, order type and table, people, the item table.
void addBillParticulars(const BillSection& s, const TimeZones& zones);
// Subtotal, discount, charges, taxes, round-off.
void addBillAmounts(const BillSection& s);
// Total, savings, payments, balance, note, QR codes, footer.
void addBillSettlement(const BillSection& s);

}  // namespace pantrova::engine::receipts
