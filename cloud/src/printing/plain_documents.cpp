/*
 * Builds two small print documents and turns them into the JSON form that a print job carries. The
 * test page is composed line by line for the printer's own paper, while the drawer pulse is an
 * empty document with one flag set. Both end in documentJson, so they have the same members
 * whatever they print.
 */
#include "printing/plain_documents.h"

#include "kernel/record_fields.h"
#include "pantrova/engine/receipts/document_builder.h"

namespace pantrova::cloud::printing {
namespace {

using engine::receipts::PrintDocument;

nlohmann::json documentJson(const PrintDocument& document) {
  // Starting as an array keeps "lines" a list when the document has none, as for the drawer pulse;
  // a default json value would come out as null.
  nlohmann::json lines = nlohmann::json::array();
  for (const auto& l : document.lines) {
    lines.push_back({{"text", l.text}, {"align", engine::receipts::alignName(l.align)}, {"bold", l.bold},
                     {"large", l.large}, {"divider", l.divider}, {"qr", l.qr}, {"image", l.image},
                     {"regional", l.regional}});
  }
  return {{"widthChars", document.widthChars}, {"paperWidthMm", document.paperWidthMm},
          {"lines", lines}, {"cut", engine::receipts::cutModeName(document.cut)},
          {"openDrawer", document.openDrawer}, {"beep", document.beep}};
}

int paperWidthOf(const nlohmann::json& printer) {
  const nlohmann::json width = printer.value("paperWidthMm", nlohmann::json(80));
  // Null, text and fractional widths count as 80, so get<int> only meets an integer; a record with
  // 58 gives 58.
  return width.is_number_integer() ? width.get<int>() : 80;
}

}  // namespace

nlohmann::json testPageDocument(const nlohmann::json& printer, const std::string& outletName,
                                const std::string& localTime) {
  const auto paper = engine::receipts::paperFormatFor(paperWidthOf(printer));
  engine::receipts::DocumentBuilder page(paper.widthChars);
  page.large("PRINTER TEST");
  page.center(outletName);
  page.divider();
  page.pair("Printer", kernel::textOr(printer, "name"));
  page.pair("Paper", std::to_string(paper.paperWidthMm) + " mm");
  page.pair("Sent at", localTime);
  page.divider();
  page.center("If you can read this, bills and KOTs will print here.");
  return documentJson(engine::receipts::makeDocument(
      paper, page.takeLines(), engine::receipts::cutModeFrom(kernel::textOr(printer, "cutMode", "PARTIAL"))));
}

nlohmann::json drawerPulseDocument(int paperWidthMm) {
  PrintDocument document = engine::receipts::makeDocument(engine::receipts::paperFormatFor(paperWidthMm), {},
                                                          engine::receipts::CutMode::None);
  // The document has neither lines nor a cut, so this flag is its whole purpose.
  document.openDrawer = true;
  return documentJson(document);
}

}  // namespace pantrova::cloud::printing
