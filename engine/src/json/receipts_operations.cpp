#include <algorithm>

#include "operation_table.h"
#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/receipts/upi_link.h"
#include "receipts_json.h"

namespace pantrova::engine::json {
namespace {

using namespace receipts;

// The call's paper width, else the template's.
std::int64_t paperWidthOf(const Reader& in, const Reader& settings) {
  if (auto mm = in.optInteger("paperWidthMm")) return *mm;
  if (auto mm = settings.optInteger("paperWidthMm")) return *mm;
  throw InputError("paperWidthMm is missing");
}

// The call's cut, else the template's `autoCutMode`.
CutMode cutOf(const Reader& in, const Reader& settings) {
  if (auto cut = in.optText("cut")) return cutModeFrom(*cut);
  return cutModeFrom(settings.optText("autoCutMode").value_or(""));
}

Json billLayoutOp(const Json& input, const OperationContext& context) {
  const auto in = inputReader(input);
  const auto settings = in.object("settings");
  const BillPrintOptions options{paperWidthOf(in, settings), cutOf(in, settings),
                                 in.flag("openDrawer", false)};
  return writePrintDocument(billLayout(readBillPrintData(in.object("bill")), readReceiptTemplate(settings),
                                       options, context.zones));
}

Json kotLayoutOp(const Json& input, const OperationContext& context) {
  const auto in = inputReader(input);
  const auto settings = in.object("settings");
  const KotPrintOptions options{paperWidthOf(in, settings), cutOf(in, settings), in.flag("beep", false)};
  return writePrintDocument(
      kotLayout(readKotPrintData(in.object("kot")), readReceiptTemplate(settings), options, context.zones));
}

Json encodeEscPosOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const PrintDocument document = readPrintDocument(in.object("document"));
  const std::int64_t copies = in.optInteger("copies").value_or(1);
  const int clamped = static_cast<int>(std::clamp<std::int64_t>(copies, 1, kMaxCopies));
  const auto bitmaps = readRegionalBitmaps(in, "bitmaps");
  return {{"base64", internal::orThrow(encodeEscPosBase64(document, clamped, bitmaps))}};
}

Json upiLinkOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const auto link = upiPaymentLink(in.optText("vpa").value_or(""), in.optText("payeeName").value_or(""),
                                   in.moneyOr("amount", Paise{}), readLabel(in, "billNumber"));
  return {{"link", link ? Json(*link) : Json(nullptr)}};
}

}  // namespace

void addReceiptsOperations(OperationTable& table) {
  table.emplace("bill-layout", billLayoutOp);
  table.emplace("kot-layout", kotLayoutOp);
  table.emplace("encode-escpos", encodeEscPosOp);
  table.emplace("upi-link", upiLinkOp);
}

}  // namespace pantrova::engine::json
