#pragma once
// The print document's JSON form, read from a caller's tree and written as
// text in the key order Json::dump gives, so that the answer is the same to
// the byte whichever way it was made.
#include "json/json_writer.h"
#include "pantrova/engine/receipts/print_document.h"
#include "json/reader.h"

namespace pantrova::engine::json {

// Absent line keys read as false and "left"; a missing width follows the paper.
receipts::PrintDocument readPrintDocument(const Reader& r);
// Every document key; per line `text` and `align` always, the flags only when true.
void writePrintDocument(JsonWriter& out, const receipts::PrintDocument& document);
std::string printDocumentText(const receipts::PrintDocument& document);

}  // namespace pantrova::engine::json
