/*
 * Defines the receipt operations and enters them in the operation table by name. Each one reads
 * its input through the JSON readers, calls the layout, encoder or link builder, and returns
 * either a Json value or finished JSON text. Both bill operations go through billDocument, so they
 * produce the same layout for the same input. The operations keep no state between calls; time
 * zones come from the context.
 */
#include <algorithm>

#include "operation_table.h"
#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/receipts/base64.h"
#include "pantrova/engine/receipts/upi_link.h"
#include "print_document_json.h"
#include "receipts_json.h"

namespace pantrova::engine::json {
namespace {

using namespace receipts;

// The call's paper width, else the template's.
std::int64_t paperWidthOf(const Reader& in, const Reader& settings) {
  // The first width found wins; there is no default, so a call with neither is refused.
  if (auto mm = in.optInteger("paperWidthMm")) return *mm;
  if (auto mm = settings.optInteger("paperWidthMm")) return *mm;
  throw InputError("paperWidthMm is missing");
}

// The call's cut, else the template's `autoCutMode`.
CutMode cutOf(const Reader& in, const Reader& settings) {
  // A cut present in the call wins even when it is an empty text, because the test is for presence
  // and not for content.
  if (auto cut = in.optText("cut")) return cutModeFrom(*cut);
  return cutModeFrom(settings.optText("autoCutMode").value_or(""));
}

// Out-of-range counts are pulled into range, not refused: 0 and -3 both print one copy. The clamp
// comes before the cast, so a huge 64-bit value cannot wrap.
int copiesOf(const Reader& in) {
  const std::int64_t copies = in.optInteger("copies").value_or(1);
  return static_cast<int>(std::clamp<std::int64_t>(copies, 1, kMaxCopies));
}

PrintDocument billDocument(const Reader& in, const OperationContext& context) {
  const auto settings = in.object("settings");
  const BillPrintOptions options{paperWidthOf(in, settings), cutOf(in, settings), in.flag("openDrawer", false)};
  return billLayout(readBillPrintData(in.object("bill")), readReceiptTemplate(settings), options, context.zones);
}

std::string billLayoutOp(const Reader& in, const OperationContext& context) {
  return printDocumentText(billDocument(in, context));
}

// The sibling of billDocument for kitchen tickets, with the beep flag where a bill has the cash
// drawer.
std::string kotLayoutOp(const Reader& in, const OperationContext& context) {
  const auto settings = in.object("settings");
  const KotPrintOptions options{paperWidthOf(in, settings), cutOf(in, settings), in.flag("beep", false)};
  return printDocumentText(
      kotLayout(readKotPrintData(in.object("kot")), readReceiptTemplate(settings), options, context.zones));
}

Json encodeEscPosOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const PrintDocument document = readPrintDocument(in.object("document"));
  const int copies = copiesOf(in);
  // Keyed by line index of the document above; without the key the map is empty.
  const auto bitmaps = readRegionalBitmaps(in, "bitmaps");
  return {{"base64", internal::orThrow(encodeEscPosBase64(document, copies, bitmaps))}};
}

// The bill laid out and encoded in one call, the document handed to the
// encoder as it is: {base64, document}, or only {base64} when `bytesOnly`.
std::string billEscPosOp(const Reader& in, const OperationContext& context) {
  const PrintDocument document = billDocument(in, context);
  const std::string bytes = internal::orThrow(encodeEscPos(document, copiesOf(in)));
  const bool withDocument = !in.flag("bytesOnly", false);
  // Base64 digits need no escaping: they go straight into the answer.
  std::string answer = "{\"base64\":\"";
  // Base64 makes 4 characters from each started group of 3 bytes, so 10 bytes need 16. The extra 2
  // are the closing quote and brace; the optional document is not counted.
  answer.reserve(answer.size() + (bytes.size() + 2) / 3 * 4 + 2);
  receipts::appendBase64(answer, bytes);
  answer += '"';
  // printDocumentText already returns JSON, so it is inserted without quotes.
  if (withDocument) answer += ",\"document\":" + printDocumentText(document);
  return answer += '}';
}

Json upiLinkOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const auto link = upiPaymentLink(in.optText("vpa").value_or(""), in.optText("payeeName").value_or(""),
                                   in.moneyOr("amount", Paise{}), readLabel(in, "billNumber"));
  // When no link can be built the key is still present, with null as its value.
  return {{"link", link ? Json(*link) : Json(nullptr)}};
}

}  // namespace

void addReceiptsOperations(OperationTable& table) {
  table.emplace("bill-layout", billLayoutOp);
  table.emplace("kot-layout", kotLayoutOp);
  table.emplace("encode-escpos", encodeEscPosOp);
  table.emplace("bill-escpos", billEscPosOp);
  table.emplace("upi-link", upiLinkOp);
}

}  // namespace pantrova::engine::json
