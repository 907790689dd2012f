#pragma once
// How numbers, times and phone numbers are written on printed bills and KOTs
// (screens use their own formats).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine::receipts {

// Rupees of print data to paise: |value| × 100 + 0.0000001 rounded, sign
// restored, so that 1.005 prints 1.01. Fails like toPaise on a value that
// is not finite or too large.
Result<Paise> toReceiptPaise(double rupees);

// Indian grouping with two decimals: 12,34,567.50; "-" before negatives.
std::string moneyText(Paise amount);
// At most three decimals, trailing zeros dropped: 1.5, 2, 0.275.
std::string quantityText(MilliQty quantity);

// "25-12-2024 21:05" in the zone ("Asia/Kolkata" when empty, the computer's
// own time when the zone cannot be used); nothing without a time.
std::string dateTimeText(std::optional<std::int64_t> epochMs, const std::string& zone,
                         const TimeZones& zones);
// "21:05".
std::string timeText(std::optional<std::int64_t> epochMs, const std::string& zone, const TimeZones& zones);

// "XXXXXX" and the last four digits; numbers of fewer than 6 digits unchanged.
std::string maskedPhone(std::string_view phone);

}  // namespace pantrova::engine::receipts
