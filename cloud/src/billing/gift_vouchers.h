#pragma once
// Gift vouchers the outlet sold: a code and what is left on it. A payment
// by voucher takes its amount off what is left; a voucher with nothing
// left, or switched off, pays no more.
#include <string>

#include <nlohmann/json.hpp>

#include "pantrova/engine/units.h"
#include "store/database.h"

namespace pantrova::cloud::billing {

std::string giftVoucherTableSql();
void seedGiftVoucher(store::Transaction& tx, const std::string& outletId, nlohmann::json voucher);

// Takes the amount off the voucher with this code (any case); refused in the
// staff's words for an unknown, spent or short voucher. Returns the voucher.
nlohmann::json redeemGiftVoucher(store::Transaction& tx, const std::string& outletId, const std::string& code,
                                 engine::Paise amount);

}  // namespace pantrova::cloud::billing
