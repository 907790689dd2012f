#pragma once
// What a payment must look like before it is taken: a mode the outlet
// accepts, an amount above 0 in whole paise, the mode's own fields (cash
// handed over, voucher code, dues account, room, wallet OTP), and payments
// that together do not pass the bill's balance.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pantrova/engine/units.h"

namespace pantrova::cloud::billing {

struct TakenPayment {
  nlohmann::json wire;     // as sent, the fields of its mode kept
  std::string mode;
  engine::Paise amount;
  engine::Paise tendered;  // CASH: what was handed over (the amount when not given)
  engine::Paise tip;       // CARD_EDC
  engine::Paise change() const { return tendered > amount ? tendered - amount : engine::Paise{}; }
};

// `acceptedModes` empty: every mode. VALIDATION_FAILED in the staff's words.
TakenPayment checkedPayment(const nlohmann::json& wire, const std::vector<std::string>& acceptedModes);

// The payments together: never more than the balance; when settling, exactly it.
void checkCoverage(engine::Paise balance, const std::vector<TakenPayment>& payments, bool settling);

}  // namespace pantrova::cloud::billing
