#pragma once
// Rupees of a record (rounded to the paisa) and back, as orders, bills,
// payments and accounts carry them.
#include <nlohmann/json.hpp>

#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/money.h"

namespace pantrova::cloud {

// A missing or non-number amount is 0.
inline engine::Paise paiseOf(const nlohmann::json& rupees) {
  return rupees.is_number() ? engine::roundToPaise(rupees.get<double>()) : engine::Paise{};
}

inline double rupeesOf(engine::Paise paise) { return engine::toRupees(paise); }

// {cgst, sgst, vat, cess} in rupees.
inline nlohmann::json taxBreakdownOf(const engine::TaxBreakdown& tax) {
  return {{"cgst", rupeesOf(tax.cgst)}, {"sgst", rupeesOf(tax.sgst)}, {"vat", rupeesOf(tax.vat)},
          {"cess", rupeesOf(tax.cess)}};
}

}  // namespace pantrova::cloud
