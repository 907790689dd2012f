#pragma once
// JSON forms of the receipt records: the bill and KOT print data, the layout
// settings and the caller's regional bitmaps (the document has its own file).
// Money arrives in rupees and is read by the receipts' own rounding.
#include "pantrova/engine/receipts/bill_layout.h"
#include "pantrova/engine/receipts/escpos_encoder.h"
#include "pantrova/engine/receipts/kot_layout.h"
#include "pantrova/engine/receipts/receipt_template.h"
#include "json/reader.h"

namespace pantrova::engine::json {

receipts::BillPrintData readBillPrintData(const Reader& r);
receipts::KotPrintData readKotPrintData(const Reader& r);
// Missing switches are off.
receipts::ReceiptTemplate readReceiptTemplate(const Reader& r);

// Field readers of the receipt records: a missing text reads as "", missing
// money as 0, a missing quantity as 1.
std::string receiptText(const Reader& r, const char* key);
Paise receiptMoney(const Reader& r, const char* key);
MilliQty receiptQuantity(const Reader& r);

// Numbers such as tokens, tables and bill numbers come as texts or as numbers.
std::string readLabel(const Reader& r, const char* key);

// {"<line index>": {width, height, base64}} under `key` (missing: none).
receipts::RegionalBitmaps readRegionalBitmaps(const Reader& parent, const char* key);

}  // namespace pantrova::engine::json
