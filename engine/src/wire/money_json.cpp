/*
 * Reads tax groups and discounts from JSON, filling in defaults for what is missing.
 */
#include "money_json.h"

namespace pantrova::engine::json {

TaxGroup readTaxGroup(const Reader& r) {
  TaxGroup g;
  g.id = r.optText("id").value_or("");
  g.type = taxTypeFrom(r.optText("taxType").value_or(""));
  g.cgst = r.optPercent("cgstPct").value_or(BasisPoints{});
  g.sgst = r.optPercent("sgstPct").value_or(BasisPoints{});
  g.vat = r.optPercent("vatPct").value_or(BasisPoints{});
  g.cess = r.optPercent("cessPct").value_or(BasisPoints{});
  return g;
}

// The kind decides how "value" is read, as a percentage or as money, and only the matching member
// is set.
DiscountValue readDiscount(const Reader& r) {
  DiscountValue d;
  d.percent = r.optText("kind").value_or("") == "PERCENT";
  if (d.percent) {
    d.percentValue = r.optPercent("value").value_or(BasisPoints{});
  } else {
    d.flatValue = r.optMoney("value").value_or(Paise{});
  }
  return d;
}

// No discount stays distinct from a discount of zero, which comes back as a value.
std::optional<DiscountValue> readOptDiscount(const Reader& parent, const char* key) {
  auto obj = parent.optObject(key);
  if (!obj) return std::nullopt;
  return readDiscount(*obj);
}

}  // namespace pantrova::engine::json
