/*
 * Stores gift vouchers as JSON records per outlet and takes payments off their balance. Codes are
 * put in capitals both when seeded and when redeemed, which is what makes the lookup work in any
 * case. Redeeming reads, checks and updates within the caller's transaction, comparing in paise
 * and storing rupees.
 */
#include "billing/gift_vouchers.h"

#include <cctype>

#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_table.h"
#include "order_records/rupee_text.h"
#include "order_records/rupees.h"

namespace pantrova::cloud::billing {
namespace {

const kernel::RecordTable& vouchers() {
  static const kernel::RecordTable table("billing_gift_vouchers");
  return table;
}

std::string upperCase(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string giftVoucherTableSql() { return vouchers().schemaSql(); }

void seedGiftVoucher(store::Transaction& tx, const std::string& outletId, nlohmann::json voucher) {
  voucher["code"] = upperCase(kernel::textOr(voucher, "code"));
  if (!voucher.contains("isActive")) voucher["isActive"] = true;
  vouchers().insert(tx, outletId, voucher);
}

nlohmann::json redeemGiftVoucher(store::Transaction& tx, const std::string& outletId, const std::string& code,
                                 engine::Paise amount) {
  auto found = vouchers().select(tx, outletId, "json_extract(record, '$.code') = ?", {upperCase(code)}, "id", 1);
  if (found.empty()) throw http::validationFailed("This voucher code is not known. Check the code on the voucher.");
  // If several records share a code, the first by id is used.
  nlohmann::json& voucher = found.front();
  const engine::Paise left = paiseOf(voucher.value("balance", nlohmann::json(0)));
  if (!voucher.value("isActive", true) || left.count() <= 0) {
    throw http::validationFailed("This voucher is used up or no longer valid.");
  }
  // The exact balance may be spent: 500 off a voucher with 500 leaves 0, and the check above then
  // refuses the next use.
  if (amount > left) {
    throw http::validationFailed("Only " + rupeeText(left) + " is left on this voucher. Take the rest another way.");
  }
  voucher["balance"] = rupeesOf(left - amount);
  vouchers().update(tx, outletId, voucher);
  return voucher;
}

}  // namespace pantrova::cloud::billing
