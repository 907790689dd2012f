/*
 * Builds the printed kitchen ticket as a list of lines. One builder, sized to the paper, is shared
 * by the title, order details, items and closing steps; each appends to it, so the order of those
 * calls is the order on paper. Blank optional fields add no text. Once the steps are done, the
 * lines are taken out of the builder and joined with the cut and beep options.
 */
#include "pantrova/engine/receipts/kot_layout.h"

#include "layout_text.h"
#include "pantrova/engine/receipts/document_builder.h"
#include "pantrova/engine/receipts/receipt_formats.h"

namespace pantrova::engine::receipts {
namespace {

// Holds references, so it must not outlive the arguments and the local builder of the kotLayout
// call that makes it.
struct KotSection {
  const KotPrintData& kot;
  const ReceiptTemplate& settings;
  DocumentBuilder& out;
  const TimeZones& zones;
};

// Leaves the text whole: nothing here measures it against the paper width.
PrintLine unwrapped(std::string text, bool large, bool bold, bool regional = false) {
  PrintLine line;
  line.text = std::move(text);
  line.large = large;
  line.bold = bold;
  line.regional = regional;
  return line;
}

void addTitle(const KotSection& s) {
  const KotPrintData& kot = s.kot;
  s.out.large(isBlank(kot.stationName) ? "KITCHEN" : inCapitals(kot.stationName));
  s.out.large("KOT " + kot.kotNumber);
  if (kot.cancelled) s.out.large("** CANCELLED **");
  if (kot.nc) s.out.center("** NC KOT (No Charge) **", true);
  if (kot.reprint) s.out.center("** REPRINT **", true);
}

void addOrderDetails(const KotSection& s) {
  const KotPrintData& kot = s.kot;
  // The token is passed as empty because it gets a large line of its own below.
  const std::string place = orderPlaceText(kot.orderType, kot.tableCode, kot.roomNumber, "");
  if (!isBlank(place)) s.out.left(place, true);
  if (!isBlank(kot.tokenNumber)) s.out.add(unwrapped("TOKEN " + kot.tokenNumber, true, true));
  const std::string order = "Order " + (isBlank(kot.orderNumber) ? std::string("-") : kot.orderNumber);
  if (kot.pax > 0) {
    s.out.pair(order, "Pax " + std::to_string(kot.pax));
  } else {
    s.out.left(order);
  }
  // With no waiter the left side stays empty, and the time is still passed as the right side.
  const std::string captain = isBlank(kot.waiterName) ? "" : "Captain: " + kot.waiterName;
  s.out.pair(captain, dateTimeText(kot.firedAtMs, kot.zone, s.zones));
  s.out.divider();
}

std::string itemText(const KotItem& item) {
  // Two cancelled "Dosa" of variant "Half" give "CANCEL 2 x Dosa (Half)".
  const std::string text =
      (item.cancelled ? "CANCEL " : "") + quantityText(item.quantity) + " x " + item.name;
  return withVariant(text, item.variantName);
}

void addItemLine(const KotSection& s, const KotItem& item, bool big) {
  const std::string text = itemText(item);
  // A price needs both the setting and a value on the item. In large type it goes on a separate
  // line under the name instead of sharing the row.
  if (s.settings.kotShowPrice && item.price) {
    if (big) {
      s.out.add(unwrapped(text, true, true));
      s.out.pair("", moneyText(*item.price));
    } else {
      s.out.pairBold(text, moneyText(*item.price));
    }
  } else if (big) {
    s.out.largeLeft(text);
  } else {
    s.out.left(text, true);
  }
}

std::string allergyText(const KotItem& item) {
  std::string names;
  for (const auto& allergen : item.allergens) names += (names.empty() ? "" : ", ") + allergen;
  // The allergy flag decides whether this line prints, so a flagged item with no listed allergens
  // still warns, with "SEE NOTES".
  return inCapitals("   !! ALLERGY: " + (names.empty() ? std::string("see notes") : names));
}

void addItem(const KotSection& s, const KotItem& item, bool big) {
  addItemLine(s, item, big);
  if (s.settings.kotRegionalNames && !isBlank(item.regionalName)) {
    s.out.add(unwrapped(item.regionalName, big, false, true));
  }
  for (const auto& modifier : item.modifiers) s.out.left("   + " + modifier);
  if (!isBlank(item.instructions)) s.out.left("   * " + item.instructions);
  if (!isBlank(item.seatNumber)) s.out.left("   Seat " + item.seatNumber);
  if (item.allergy) s.out.left(allergyText(item), true);
}

void addItems(const KotSection& s) {
  const bool big = s.settings.kotLargeFont;
  for (std::size_t i = 0; i < s.kot.items.size(); ++i) {
    const KotItem& item = s.kot.items[i];
    // Compares neighbours alone, so items must arrive grouped by course. Courses 1, 1, 2 give one
    // heading, before the third item; 1, 2, 1 would give two. The first course gets none.
    if (i > 0 && item.courseNumber != s.kot.items[i - 1].courseNumber) {
      s.out.center("--- Course " + std::to_string(item.courseNumber) + " ---", true);
    }
    addItem(s, item, big);
  }
}

void addClosing(const KotSection& s) {
  const KotPrintData& kot = s.kot;
  s.out.divider();
  if (!isBlank(kot.notes)) s.out.left("Note: " + kot.notes, true);
  const std::string firedBy = isBlank(kot.firedByName) ? "" : "By " + kot.firedByName;
  s.out.pair(firedBy, timeText(kot.firedAtMs, kot.zone, s.zones));
}

}  // namespace

PrintDocument kotLayout(const KotPrintData& kot, const ReceiptTemplate& settings,
                        const KotPrintOptions& options, const TimeZones& zones) {
  const PaperFormat paper = paperFormatFor(options.paperWidthMm);
  DocumentBuilder out(paper.widthChars);
  const KotSection section{kot, settings, out, zones};
  addTitle(section);
  addOrderDetails(section);
  addItems(section);
  addClosing(section);
  // The lines are taken last, after every section has written to the builder.
  PrintDocument document = makeDocument(paper, out.takeLines(), options.cut);
  document.beep = options.beep;
  return document;
}

}  // namespace pantrova::engine::receipts
