/*
 * Lays out a bill as a PrintDocument. billLayout picks the paper, makes one DocumentBuilder and
 * hands it to four section functions through a BillSection, which also carries the bill and the
 * template settings. The sections append to the same builder, so the order of the calls is the
 * printed order. Template switches and blank checks decide which lines appear, and the paper width
 * decides the columns of the item table.
 */
#include "pantrova/engine/receipts/bill_layout.h"

#include <span>

#include "bill_sections.h"
#include "layout_text.h"
#include "pantrova/engine/receipts/receipt_formats.h"
#include "pantrova/engine/receipts/text_rules.h"

namespace pantrova::engine::receipts {
namespace {

// Header lines from the template replace the bill's brand, outlet and address altogether. Blank
// ones are dropped first, so the first line with text is the large one and a template of blanks
// counts as having none.
void addOutletHeader(const BillSection& s) {
  std::vector<std::string> headerLines;
  for (const auto& line : s.settings.headerLines) {
    if (!isBlank(line)) headerLines.push_back(line);
  }
  if (!headerLines.empty()) {
    s.out.large(headerLines.front());
    for (std::size_t i = 1; i < headerLines.size(); ++i) s.out.center(headerLines[i]);
    return;
  }
  const BillHeader& h = s.bill.header;
  const bool hasBrand = !isBlank(h.brandName), hasOutlet = !isBlank(h.outletName);
  s.out.large(hasBrand ? h.brandName : h.outletName);
  // The outlet name gets a second line only beside a brand that differs from it by more than
  // letter case; otherwise the same name would print twice.
  if (hasBrand && hasOutlet && !equalIgnoringCase(h.brandName, h.outletName)) s.out.center(h.outletName);
  if (!isBlank(h.address)) s.out.center(h.address);
}

void centerWhen(const BillSection& s, bool setting, const char* label, const std::string& value) {
  if (setting && !isBlank(value)) s.out.center(label + value);
}

void addOrderPlace(const BillSection& s) {
  const BillPrintData& bill = s.bill;
  // With the order place switched off the token still prints, in bold, since orderPlaceText is not
  // called to include it.
  if (!s.settings.showOrderTypeAndTable) {
    if (!isBlank(bill.tokenNumber)) s.out.left("Token: " + bill.tokenNumber, true);
    return;
  }
  const std::string place = orderPlaceText(bill.orderType, bill.tableCode, bill.roomNumber, bill.tokenNumber);
  // The guest count prints even when the place is blank; without a count a blank place adds no
  // line.
  if (bill.pax > 0) {
    s.out.pair(place, "Pax: " + std::to_string(bill.pax));
  } else if (!isBlank(place)) {
    s.out.left(place);
  }
}

void leftWhen(const BillSection& s, bool setting, const char* label, const std::string& value) {
  if (setting && !isBlank(value)) s.out.left(label + value);
}

// "Qty" and "Amount" at 32 characters; "Rate" between them on wider paper.
struct ItemColumns {
  std::vector<int> widths;
  bool withRate;
};
// Each width belongs to one cell after the name, so their number must equal the cells addTableRow
// shows: two at 32 characters or less, three above.
ItemColumns itemColumns(int width) {
  if (width <= 32) return {{4, 9}, false};
  return {{5, 10, 11}, true};
}

void addTableRow(const BillSection& s, const ItemColumns& columns, std::string_view name, std::string quantity,
                 std::string rate, std::string amount, bool bold) {
  std::string cells[] = {std::move(quantity), std::move(rate), std::move(amount)};
  // On narrow paper the amount takes the rate's slot and the span stops after two cells, so the
  // rate is dropped.
  if (!columns.withRate) cells[1] = std::move(cells[2]);
  const std::span<const std::string> shown(cells, columns.withRate ? 3 : 2);
  // One row can become several print lines, for instance for a long name; each gets the same
  // weight.
  for (auto& text : itemTableLines(name, s.out.width(), shown, columns.widths)) {
    PrintLine line;
    line.text = std::move(text);
    line.bold = bold;
    s.out.add(std::move(line));
  }
}

void addItem(const BillSection& s, const ItemColumns& columns, const BillLine& line) {
  // Most lines print their name as it is: no copy for those.
  const bool decorated = line.isNc || !isBlank(line.variantName);
  // Declared outside the condition because name may be a view into it and is used until the row is
  // added.
  std::string decoratedName;
  if (decorated) decoratedName = withVariant(line.name, line.variantName) + (line.isNc ? " [NC]" : "");
  const std::string_view name = decorated ? std::string_view(decoratedName) : std::string_view(line.name);
  // An NC line still shows its quantity and unit price; only its amount becomes 0.00.
  const std::string amount = line.isNc ? "0.00" : moneyText(line.gross);
  addTableRow(s, columns, name, quantityText(line.quantity), moneyText(line.unitPrice), amount, false);
  for (const auto& part : line.parts) s.out.left("   - " + part);
  leftWhen(s, s.settings.showHsnCode, "  HSN/SAC: ", line.hsnSacCode);
  // The amount column holds line.gross, so the discount goes on a row of its own with a minus.
  if (s.settings.showItemDiscount && line.discount > Paise{}) {
    s.out.pair("  Discount", "-" + moneyText(line.discount));
  }
}

void addItemTable(const BillSection& s) {
  const ItemColumns columns = itemColumns(s.out.width());
  s.out.divider();
  // The headings pass through the same function and columns as the items, which keeps them aligned
  // on each paper width.
  addTableRow(s, columns, "Item", "Qty", "Rate", "Amount", true);
  s.out.divider();
  for (const auto& line : s.bill.lines) addItem(s, columns, line);
}

}  // namespace

void addBillHeading(const BillSection& s) {
  const ReceiptTemplate& settings = s.settings;
  // The logo is a line whose text is the image's URL; the ESC/POS encoder skips lines with the
  // image flag.
  if (settings.showLogo && !isBlank(settings.logoUrl)) {
    PrintLine logo;
    logo.text = settings.logoUrl;
    logo.align = Align::Center;
    logo.image = true;
    s.out.add(std::move(logo));
  }
  addOutletHeader(s);
  centerWhen(s, settings.showPhone, "Ph: ", s.bill.header.phone);
  centerWhen(s, settings.showGstin, "GSTIN: ", s.bill.header.gstin);
  centerWhen(s, settings.showFssai, "FSSAI: ", s.bill.header.fssaiNo);
  s.out.divider();
  s.out.center(isBlank(s.bill.title) ? "TAX INVOICE" : s.bill.title, true);
  if (s.bill.voided) {
    s.out.large("*** VOID ***");
    if (!isBlank(s.bill.voidReason)) s.out.center("Reason: " + s.bill.voidReason);
  }
  // The duplicate mark needs both the bill's flag and the template switch, while REPRINT follows
  // the bill's flag alone. Both can appear on one bill.
  if (s.bill.duplicate && settings.printDuplicateBillWatermark) s.out.center("** DUPLICATE **", true);
  if (s.bill.reprint) s.out.center("REPRINT", true);
}

void addBillParticulars(const BillSection& s, const TimeZones& zones) {
  const BillPrintData& bill = s.bill;
  // A bill without a number shows "-", so the line with the date prints either way.
  const std::string number = isBlank(bill.invoiceNumber) ? "-" : bill.invoiceNumber;
  s.out.pair("Bill No: " + number, dateTimeText(bill.billedAtMs, bill.zone, zones));
  addOrderPlace(s);
  leftWhen(s, s.settings.showWaiterName, "Served by: ", bill.waiterName);
  leftWhen(s, s.settings.showCustomerDetails, "Customer: ", bill.customerName);
  if (s.settings.showCustomerDetails && !isBlank(bill.customerPhone)) {
    s.out.left("Phone: " + maskedPhone(bill.customerPhone));
  }
  // The customer's GSTIN has no switch: it prints whenever it is filled, even with customer
  // details turned off.
  leftWhen(s, true, "Customer GSTIN: ", bill.customerGstin);
  addItemTable(s);
}

PrintDocument billLayout(const BillPrintData& bill, const ReceiptTemplate& settings,
                         const BillPrintOptions& options, const TimeZones& zones) {
  const PaperFormat paper = paperFormatFor(options.paperWidthMm);
  DocumentBuilder out(paper.widthChars);
  out.reserve(64 + 3 * bill.lines.size());  // a line, its parts and its HSN code, and the rest
  // Holds only references, so bill, settings and out must outlive the section calls.
  const BillSection section{bill, settings, out};
  addBillHeading(section);
  addBillParticulars(section, zones);
  addBillAmounts(section);
  addBillSettlement(section);
  PrintDocument document = makeDocument(paper, out.takeLines(), options.cut);
  // makeDocument receives the cut but not the drawer option, so that is set afterwards.
  document.openDrawer = options.openDrawer;
  return document;
}

}  // namespace pantrova::engine::receipts
