/*
 * Prepares the texts that bills and kitchen tickets print from outlet, combo and item data,
 * leaving out blank parts.
 */
#include "pantrova/engine/receipts/print_sources.h"

#include "layout_text.h"
#include "pantrova/engine/receipts/receipt_formats.h"

namespace pantrova::engine::receipts {

BillHeader billHeaderFor(const OutletParticulars& outlet) {
  std::string address;
  for (const std::string* part : {&outlet.address, &outlet.city, &outlet.pinCode}) {
    // The separator depends on what is already joined, so a blank city gives "Main Road, 560001"
    // with no doubled comma.
    if (!isBlank(*part)) address += (address.empty() ? "" : ", ") + *part;
  }
  return BillHeader{outlet.brandName, outlet.outletName, address, outlet.phone, outlet.gstin, outlet.fssaiNo};
}

std::string billTitleFor(const OutletParticulars& outlet) {
  return isBlank(outlet.gstin) ? "BILL" : "TAX INVOICE";
}

std::string comboPartText(std::string_view name, MilliQty quantity, std::string_view variantName) {
  // A quantity of exactly one is left unsaid; two gives "2 x " before the name.
  std::string text = quantity == MilliQty::units(1) ? "" : quantityText(quantity) + " x ";
  return withVariant(text + std::string(name), variantName);
}

// Combo parts get no regional name. Otherwise a non-blank name in the ticket's language wins, and
// the item's general regional name is the fallback.
std::string kotRegionalName(const std::map<std::string, std::string, std::less<>>& namesByLanguage,
                            std::string_view kotLanguage, std::string_view regionalName, bool comboPart) {
  if (comboPart) return "";
  const auto named = namesByLanguage.find(kotLanguage);
  if (named != namesByLanguage.end() && !isBlank(named->second)) return named->second;
  return std::string(regionalName);
}

}  // namespace pantrova::engine::receipts
