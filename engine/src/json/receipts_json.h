#pragma once
// JSON forms of the receipt records: the print document, the bill and KOT
// print data, the layout settings and the caller's regional bitmaps. Money
// arrives in rupees and is read by the receipts' own rounding.
#include "pantrova/engine/receipts/bill_layout.h"
#include "pantrova/engine/receipts/escpos_encoder.h"
#include "pantrova/engine/receipts/kot_layout.h"
#include "pantrova/engine/receipts/print_document.h"
#include "pantrova/engine/receipts/receipt_template.h"
#include "reader.h"

namespace pantrova::engine::json {

// Absent line keys read as false and "left"; a missing width follows the paper.
receipts::PrintDocument readPrintDocument(const Reader& r);
// Every document key; per line `text` and `align` always, the flags only when true.
Json writePrintDocument(const receipts::PrintDocument& document);

receipts::BillPrintData readBillPrintData(const Reader& r);
receipts::KotPrintData readKotPrintData(const Reader& r);
// Missing switches are off.
receipts::ReceiptTemplate readReceiptTemplate(const Reader& r);

// Numbers such as tokens, tables and bill numbers come as texts or as numbers.
std::string readLabel(const Reader& r, const char* key);

// {"<line index>": {width, height, base64}} under `key` (missing: none).
receipts::RegionalBitmaps readRegionalBitmaps(const Reader& parent, const char* key);

}  // namespace pantrova::engine::json
