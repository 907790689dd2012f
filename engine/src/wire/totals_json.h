#pragma once
// JSON forms of the totals records: the bill-totals input and result, the
// cloud's order records, the cart draft, the offline order and the order
// totals (money in rupees, percentages in percent, instants as ISO text).
#include <cstdint>
#include <string>

#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/offline_bill.h"
#include "pantrova/engine/order_totals.h"
#include "json/reader.h"

namespace pantrova::engine::json {

// {lines, orderDiscount, serviceChargePct, packagingCharge, deliveryCharge, chargesTax, rounding}.
BillInput readBillInput(const Reader& in);
// {cgstPct, sgstPct}; each missing rate is 0.
ChargesTaxRates readChargesTax(const std::optional<Reader>& in);
std::string writeBillTotals(const BillTotals& totals);

// An ISO instant (or milliseconds since 1970) under `key`.
std::int64_t readInstant(const Reader& r, const char* key);

Order readOrder(const Reader& r);
Invoice readInvoice(const Reader& r);
CartDraft readCartDraft(const Reader& r);
OfflineOrder readOfflineOrder(const Reader& r);

std::string writeOrderTotals(const OrderTotals& totals);
// The bill totals with the applied offers and the manual discount beside them.
std::string writeOfflineBillTotals(const OfflineBillTotals& totals);

}  // namespace pantrova::engine::json
