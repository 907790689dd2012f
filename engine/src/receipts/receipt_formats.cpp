/*
 * Turns amounts, quantities, times and phone numbers into the short texts a receipt shows. Amounts
 * arrive as floating-point rupees, are rounded once by toReceiptPaise, and from then on are whole
 * paise that moneyText splits into digits without further rounding. Both clock texts take their
 * local time from localTimeOf, so they agree on the zone and its fallback.
 */
#include "pantrova/engine/receipts/receipt_formats.h"

#include <cmath>
#include <cstdio>

#include "number_text.h"

namespace pantrova::engine::receipts {
namespace {

// 2^53 - 1: up to here a double holds every whole number exactly.
constexpr double kMaxExact = 9007199254740991.0;

// Whole part and `decimals` places of a scaled integer, trailing zeros
// dropped; written from the right into a buffer like moneyText.
std::string decimalText(std::int64_t scaled, int decimals, std::uint64_t scale) {
  const bool negative = scaled < 0;
  // Negated as unsigned, since the lowest int64 has no positive counterpart.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : scaled;
  char buffer[48];  // 20 digits, the point, the places, the sign
  char* const end = buffer + sizeof buffer;
  char* at = end;
  std::uint64_t fraction = magnitude % scale;
  int places = decimals;
  // With scale 1000, 1050 leaves fraction 50, cut to 5 with two places, and prints "1.05"; 2000
  // loses all three places and prints "2".
  for (; places > 0 && fraction % 10 == 0; --places) fraction /= 10;
  for (int i = 0; i < places; ++i, fraction /= 10) *--at = static_cast<char>('0' + fraction % 10);
  if (places > 0) *--at = '.';
  std::uint64_t whole = magnitude / scale;
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  if (negative) *--at = '-';
  return std::string(at, end);
}

LocalDateTime localTimeOf(std::int64_t epochMs, const std::string& zone, const TimeZones& zones) {
  // A zone the lookup gives no parts for falls back to the system's local time.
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
  // The remainder makes an hour given as 24 print as "00".
  return twoDigits(t.hour % 24) + ":" + twoDigits(t.minute);
}

}  // namespace

Result<Paise> toReceiptPaise(double rupees) {
  // The small addition makes up for binary fractions: 1.005 * 100 comes out just under 100.5 and
  // would otherwise round to 100, not 101. Working on the absolute value rounds halves away from
  // zero, so -1.005 gives -101.
  const double scaled = std::fabs(rupees) * 100 + 0.0000001;
  if (!std::isfinite(rupees) || scaled > kMaxExact) {
    return EngineError{ErrorKind::Range, "Invalid amount: " + numberText(rupees)};
  }
  const double floor = std::floor(scaled);
  const auto paise = static_cast<std::int64_t>(scaled - floor >= 0.5 ? floor + 1 : floor);
  return Paise::of(rupees < 0 ? -paise : paise);
}

// Written from the right into a buffer: a bill prints hundreds of amounts.
std::string moneyText(Paise amount) {
  const std::int64_t paise = amount.count();
  std::uint64_t rest = paise < 0 ? 0 - static_cast<std::uint64_t>(paise) : paise;
  char buffer[40];  // 20 digits, 9 commas, the point, the sign
  char* const end = buffer + sizeof buffer;
  char* at = end;
  const auto digit = [&] {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  };
  // Two digits are written even when they are zero, so 5 paise print as "0.05".
  digit();
  digit();
  *--at = '.';
  // Rupees in Indian grouping: the last three digits, then groups of two (12,34,567).
  for (int written = 0; written == 0 || rest > 0; ++written) {
    if (written >= 3 && written % 2 == 1) *--at = ',';
    digit();
  }
  if (paise < 0) *--at = '-';
  return std::string(at, end);
}

std::string quantityText(MilliQty quantity) { return decimalText(quantity.count(), 3, 1000); }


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
  // Too few digits to mask: the text goes back as it came. From six digits on, the result has six
  // X's whatever the length.
  if (digits.size() < 6) return std::string(phone);
  return "XXXXXX" + digits.substr(digits.size() - 4);
}

}  // namespace pantrova::engine::receipts
