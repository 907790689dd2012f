#pragma once
// The statuses of orders and of their bills as the records carry them, and
// which orders count as open, both in code and as SQL.
#include <string>
#include <string_view>

namespace pantrova::cloud {

namespace order_status {
inline constexpr char kDraft[] = "DRAFT";
inline constexpr char kKotFired[] = "KOT_FIRED";
inline constexpr char kPreparing[] = "PREPARING";
inline constexpr char kReady[] = "READY";
inline constexpr char kServed[] = "SERVED";
inline constexpr char kBilled[] = "BILLED";
inline constexpr char kSettled[] = "SETTLED";
inline constexpr char kCancelled[] = "CANCELLED";
}  // namespace order_status

namespace invoice_status {
inline constexpr char kOpen[] = "OPEN";  // still takes payments
inline constexpr char kSettled[] = "SETTLED";
inline constexpr char kVoided[] = "VOIDED";
}  // namespace invoice_status

// An order is open until it is settled or cancelled.
bool isOpenOrderStatus(std::string_view status);
// The same rule as a condition on a `status` column holding order statuses:
// "status NOT IN ('SETTLED', 'CANCELLED')".
const std::string& openOrderSql();

}  // namespace pantrova::cloud
