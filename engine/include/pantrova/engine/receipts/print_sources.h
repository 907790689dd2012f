#pragma once
// Print-data texts taken from the outlet and the order records: the bill's
// header and title, combo parts, and a dish's name in the kitchen's language.
#include <map>
#include <string>
#include <string_view>

#include "pantrova/engine/receipts/bill_layout.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine::receipts {

// The outlet's own fields; empty when absent.
struct OutletParticulars {
  std::string brandName, outletName, address, city, pinCode, phone, gstin, fssaiNo;
};

// The address line is the address, city and PIN code that are not blank, joined by ", ".
BillHeader billHeaderFor(const OutletParticulars& outlet);
// "TAX INVOICE" for an outlet with a GSTIN, else "BILL".
std::string billTitleFor(const OutletParticulars& outlet);

// "2 x Naan (Butter)"; the quantity only when it is not 1.
std::string comboPartText(std::string_view name, MilliQty quantity, std::string_view variantName);

// The dish's name in the station's KOT language, else its regional name;
// never one for a combo part.
std::string kotRegionalName(const std::map<std::string, std::string, std::less<>>& namesByLanguage,
                            std::string_view kotLanguage, std::string_view regionalName, bool comboPart);

}  // namespace pantrova::engine::receipts
