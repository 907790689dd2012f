/*
 * Puts the rupee sign before the amount as receipts write it.
 */
#include "order_records/rupee_text.h"

#include "pantrova/engine/receipts/receipt_formats.h"

namespace pantrova::cloud::billing {

std::string rupeeText(engine::Paise amount) { return "₹" + engine::receipts::moneyText(amount); }

}  // namespace pantrova::cloud::billing
