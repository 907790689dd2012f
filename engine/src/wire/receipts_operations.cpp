/*
 * Answers the receipt operations: laying out bills and kitchen tickets, encoding documents for the
 * printer and making UPI links. Layouts and the combined bill call return finished text, while the
 * other two return Json that answerText turns into text. The layout steps take the time zones from
 * the operation context; the encoding step works from the document alone.
 */
#include "bill_print_call.h"
#include "operation_table.h"
#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/receipts/upi_link.h"
#include "print_document_json.h"
#include "receipts_json.h"

namespace pantrova::engine::json {
namespace {

using namespace receipts;

std::string billLayoutOp(const Reader& in, const OperationContext& context) {
  return printDocumentText(layOutBill(readBillLayoutCall(in), context.zones));
}

std::string kotLayoutOp(const Reader& in, const OperationContext& context) {
  // Paper width and cut are worked out from the call and the settings together, but beep is read
  // from the call alone. The same settings object also supplies the template.
  const auto settings = in.object("settings");
  const KotPrintOptions options{paperWidthOf(in, settings), cutOf(in, settings), in.flag("beep", false)};
  return printDocumentText(
      kotLayout(readKotPrintData(in.object("kot")), readReceiptTemplate(settings), options, context.zones));
}

Json encodeEscPosOp(const Reader& in, const OperationContext&) {
  const PrintDocument document = readPrintDocument(in.object("document"));
  const int copies = copiesOf(in);
  // The bitmaps' keys are line indexes, so they have to match the order of the document's lines.
  const auto bitmaps = readRegionalBitmaps(in, "bitmaps");
  return {{"base64", internal::orThrow(encodeEscPosBase64(document, copies, bitmaps))}};
}

// The bill laid out and encoded in one call.
std::string billEscPosOp(const Reader& in, const OperationContext& context) {
  return billEscPosAnswer(readBillEscPosCall(in), context.zones);
}

// When no link can be made the answer holds null, not an error. The bill number is read as a
// label, so 1042 and "1042" are both accepted.
Json upiLinkOp(const Reader& in, const OperationContext&) {
  const auto link = upiPaymentLink(in.optText("vpa").value_or(""), in.optText("payeeName").value_or(""),
                                   in.moneyOr("amount", Paise{}), readLabel(in, "billNumber"));
  return {{"link", link ? Json(*link) : Json(nullptr)}};
}

}  // namespace

void addReceiptsOperations(OperationTable& table) {
  // Functions that already return text are entered directly; those returning Json need the
  // answerText wrapper to have the same signature.
  table.emplace("bill-layout", billLayoutOp);
  table.emplace("kot-layout", kotLayoutOp);
  table.emplace("encode-escpos", answerText<encodeEscPosOp>);
  table.emplace("bill-escpos", billEscPosOp);
  table.emplace("upi-link", answerText<upiLinkOp>);
}

}  // namespace pantrova::engine::json
