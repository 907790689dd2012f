/*
 * Reads the inputs of the bill layout and ESC/POS calls and does their work. The ESC/POS side is
 * built on the layout side, for the reading as well as for the document, so both calls lay a bill
 * out in the same way.
 */
#include "bill_print_call.h"

#include <algorithm>

#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/receipts/base64.h"
#include "pantrova/engine/receipts/escpos_encoder.h"
#include "print_document_json.h"
#include "receipts_json.h"

namespace pantrova::engine::json {

using namespace receipts;

// A width is required: there is no built-in fallback once both places lack one.
std::int64_t paperWidthOf(const Reader& in, const Reader& settings) {
  if (auto mm = in.optInteger("paperWidthMm")) return *mm;
  if (auto mm = settings.optInteger("paperWidthMm")) return *mm;
  throw InputError("paperWidthMm is missing");
}

CutMode cutOf(const Reader& in, const Reader& settings) {
  if (auto cut = in.optText("cut")) return cutModeFrom(*cut);
  return cutModeFrom(settings.optText("autoCutMode").value_or(""));
}

// Missing means 1, and 0 or -3 also become 1. The clamp runs on 64 bits before the cast, so a huge
// count cannot wrap.
int copiesOf(const Reader& in) {
  const std::int64_t copies = in.optInteger("copies").value_or(1);
  return static_cast<int>(std::clamp<std::int64_t>(copies, 1, kMaxCopies));
}

BillLayoutCall readBillLayoutCall(const Reader& in) {
  const auto settings = in.object("settings");
  // Read before the bill, so a missing paper width is reported ahead of any fault in the bill.
  BillPrintOptions options{paperWidthOf(in, settings), cutOf(in, settings), in.flag("openDrawer", false)};
  BillPrintData bill = readBillPrintData(in.object("bill"));
  return {std::move(bill), readReceiptTemplate(settings), options};
}

PrintDocument layOutBill(const BillLayoutCall& call, const TimeZones& zones) {
  return billLayout(call.bill, call.settings, call.options, zones);
}

BillEscPosCall readBillEscPosCall(const Reader& in) {
  BillLayoutCall layout = readBillLayoutCall(in);
  const int copies = copiesOf(in);
  return {std::move(layout), copies, !in.flag("bytesOnly", false)};
}

// The document goes to the encoder as it is.
std::string billEscPosAnswer(const BillEscPosCall& call, const TimeZones& zones) {
  const PrintDocument document = layOutBill(call.layout, zones);
  const std::string bytes = internal::orThrow(encodeEscPos(document, call.copies));
  // Base64 digits need no escaping: they go straight into the answer.
  std::string answer = "{\"base64\":\"";
  // Base64 writes 4 digits for every 3 bytes begun: 5 bytes give (5 + 2) / 3 * 4 = 8. The last 2
  // are the closing quote and brace; a document makes the string grow further.
  answer.reserve(answer.size() + (bytes.size() + 2) / 3 * 4 + 2);
  appendBase64(answer, bytes);
  answer += '"';
  if (call.withDocument) answer += ",\"document\":" + printDocumentText(document);
  return answer += '}';
}

}  // namespace pantrova::engine::json
