#include "pantrova/engine/receipts/receipt_formats.h"

#include <cmath>
#include <cstdio>

#include "number_text.h"

namespace pantrova::engine::receipts {
namespace {

constexpr double kMaxExact = 9007199254740991.0;

// Whole part and `decimals` places of a scaled integer, trailing zeros dropped.
std::string decimalText(std::int64_t scaled, int decimals, std::uint64_t scale) {
  const bool negative = scaled < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : scaled;
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / scale);
  std::string fraction = std::to_string(magnitude % scale);
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// 1234567 → "12,34,567".
std::string indianGrouping(std::uint64_t whole) {
  std::string digits = std::to_string(whole);
  if (digits.size() <= 3) return digits;
  std::string out = digits.substr(digits.size() - 3);
  std::size_t end = digits.size() - 3;
  while (end > 0) {
    const std::size_t start = end >= 2 ? end - 2 : 0;
    out = digits.substr(start, end - start) + "," + out;
    end = start;
  }
  return out;
}

LocalDateTime localTimeOf(std::int64_t epochMs, const std::string& zone, const TimeZones& zones) {
  if (auto parts = zones.localTime(epochMs, zone.empty() ? kDefaultTimeZone : zone)) return *parts;
  return zones.systemLocalTime(epochMs);
}

std::string padded(int value, const char* format) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}
std::string twoDigits(int value) { return padded(value, "%02d"); }

std::string hoursAndMinutes(const LocalDateTime& t) {
  return twoDigits(t.hour % 24) + ":" + twoDigits(t.minute);
}

}  // namespace

Result<Paise> toReceiptPaise(double rupees) {
  const double scaled = std::fabs(rupees) * 100 + 0.0000001;
  if (!std::isfinite(rupees) || scaled > kMaxExact) {
    return EngineError{ErrorKind::Range, "Invalid amount: " + numberText(rupees)};
  }
  const double floor = std::floor(scaled);
  const auto paise = static_cast<std::int64_t>(scaled - floor >= 0.5 ? floor + 1 : floor);
  return Paise::of(rupees < 0 ? -paise : paise);
}

std::string moneyText(Paise amount) {
  const std::int64_t paise = amount.count();
  const std::uint64_t magnitude = paise < 0 ? 0 - static_cast<std::uint64_t>(paise) : paise;
  return (paise < 0 ? "-" : "") + indianGrouping(magnitude / 100) + "." + twoDigits(int(magnitude % 100));
}

std::string quantityText(MilliQty quantity) { return decimalText(quantity.count(), 3, 1000); }

std::string percentText(BasisPoints rate) { return decimalText(rate.count(), 2, 100); }

std::string dateTimeText(std::optional<std::int64_t> epochMs, const std::string& zone,
                         const TimeZones& zones) {
  if (!epochMs) return "";
  const LocalDateTime t = localTimeOf(*epochMs, zone, zones);
  return twoDigits(t.day) + "-" + twoDigits(t.month) + "-" + padded(t.year, "%04d") + " " +
         hoursAndMinutes(t);
}

std::string timeText(std::optional<std::int64_t> epochMs, const std::string& zone, const TimeZones& zones) {
  if (!epochMs) return "";
  return hoursAndMinutes(localTimeOf(*epochMs, zone, zones));
}

std::string maskedPhone(std::string_view phone) {
  std::string digits;
  for (char c : phone) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (digits.size() < 6) return std::string(phone);
  return "XXXXXX" + digits.substr(digits.size() - 4);
}

}  // namespace pantrova::engine::receipts
