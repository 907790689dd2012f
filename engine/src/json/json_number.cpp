#include "json_number.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace pantrova::engine::json {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Every power of ten that a double holds exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

const char* skipDigits(const char* at, const char* end) {
  while (at != end && isDigit(*at)) ++at;
  return at;
}

// Where the parts of a number's text lie; each range may be empty.
struct NumberText {
  bool negative = false;
  const char* integerBegin = nullptr;
  const char* integerEnd = nullptr;
  const char* fractionBegin = nullptr;
  const char* fractionEnd = nullptr;
  int exponent = 0;  // capped far beyond any double, so it cannot overflow
  bool isFloat = false;
  const char* end = nullptr;
};

// The JSON grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool split(const char* at, const char* end, NumberText& n) {
  n.negative = at != end && *at == '-';
  if (n.negative) ++at;
  if (at == end || !isDigit(*at)) return false;
  n.integerBegin = at;
  at = *at == '0' ? at + 1 : skipDigits(at, end);
  n.integerEnd = n.fractionBegin = n.fractionEnd = at;
  if (at != end && *at == '.') {
    n.fractionBegin = ++at;
    at = n.fractionEnd = skipDigits(at, end);
    if (n.fractionBegin == n.fractionEnd) return false;
    n.isFloat = true;
  }
  if (at != end && (*at == 'e' || *at == 'E')) {
    ++at;
    const bool negativeExponent = at != end && *at == '-';
    if (at != end && (*at == '+' || *at == '-')) ++at;
    if (at == end || !isDigit(*at)) return false;
    for (; at != end && isDigit(*at); ++at) {
      if (n.exponent < 100'000) n.exponent = n.exponent * 10 + (*at - '0');
    }
    if (negativeExponent) n.exponent = -n.exponent;
    n.isFloat = true;
  }
  n.end = at;
  return true;
}

// Magnitude of the integer digits; false when it does not fit 64 bits.
bool integerMagnitude(const NumberText& n, std::uint64_t& magnitude) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  magnitude = 0;
  for (const char* p = n.integerBegin; p != n.integerEnd; ++p) {
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    if (magnitude > (kMax - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

bool setInteger(const NumberText& n, JsonNumber& out) {
  std::uint64_t magnitude = 0;
  if (!integerMagnitude(n, magnitude)) return false;
  if (!n.negative) {
    out.type = JsonNumber::Type::Unsigned;
    out.unsignedValue = magnitude;
    return true;
  }
  constexpr auto kMinMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  if (magnitude > kMinMagnitude) return false;
  out.type = JsonNumber::Type::Integer;
  out.integerValue =
      magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  return true;
}

// Up to 2^53 with a power of ten up to 10^22 both doubles hold exactly, so one
// multiplication or division rounds correctly: the value strtod gives.
bool exactDouble(const NumberText& n, double& value) {
  constexpr std::uint64_t kMaxExact = std::uint64_t{1} << 53;
  std::uint64_t mantissa = 0;
  const auto add = [&](const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
      if (mantissa > kMaxExact) return false;
    }
    return true;
  };
  if (!add(n.integerBegin, n.integerEnd) || !add(n.fractionBegin, n.fractionEnd)) return false;
  if (mantissa == 0) {
    value = 0;
    return true;
  }
  const long scale = static_cast<long>(n.exponent) - (n.fractionEnd - n.fractionBegin);
  if (scale < -22 || scale > 22) return false;
  const double m = static_cast<double>(mantissa);
  value = scale < 0 ? m / kPowers[-scale] : m * kPowers[scale];
  return true;
}

// strtod on the text, with the decimal point of the C locale in force, as Json::parse does it.
double strtodOf(const char* begin, const char* end) {
  std::string text(begin, end);
  const char point = *std::localeconv()->decimal_point;
  for (auto& c : text) {
    if (c == '.') c = point;
  }
  return std::strtod(text.c_str(), nullptr);
}

// The numbers of nearly every input, read in one pass: an integer of up to 15
// digits, or one with a fraction, no exponent and up to 15 digits in all.
// Such a mantissa and its power of ten are exact doubles, so the value is
// the one exactDouble gives. 0 when the number is of another form.
std::size_t scanShortNumber(const char* at, const char* end, JsonNumber& out) {
  constexpr int kMaxDigits = 15;
  const char* p = at;
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  if (p == end || !isDigit(*p) || (*p == '0' && p + 1 != end && isDigit(p[1]))) return 0;
  std::uint64_t mantissa = 0;
  const char* digits = p;
  for (; p != end && isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  int places = 0;
  if (p != end && *p == '.') {
    const char* fraction = ++p;
    for (; p != end && isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    places = static_cast<int>(p - fraction);
    if (places == 0) return 0;
  }
  if ((p != end && (*p == 'e' || *p == 'E')) || p - digits - (places > 0) > kMaxDigits) return 0;
  if (places == 0) {
    out.type = negative ? JsonNumber::Type::Integer : JsonNumber::Type::Unsigned;
    if (negative) out.integerValue = -static_cast<std::int64_t>(mantissa);
    else out.unsignedValue = mantissa;
  } else {
    const double magnitude = mantissa == 0 ? 0.0 : static_cast<double>(mantissa) / kPowers[places];
    out.type = JsonNumber::Type::Float;
    out.floatValue = negative ? -magnitude : magnitude;
  }
  return static_cast<std::size_t>(p - at);
}

// Every other number. Kept out of line, so that the short ones do not pay
// for setting up its locals.
[[gnu::noinline]] std::size_t scanAnyNumber(const char* at, const char* end, JsonNumber& out) {
  NumberText n;
  if (!split(at, end, n)) return 0;
  const auto length = static_cast<std::size_t>(n.end - at);
  // An integer too large for 64 bits becomes a double, like any other number.
  if (!n.isFloat && setInteger(n, out)) return length;
  double magnitude = 0;
  double value = exactDouble(n, magnitude) ? (n.negative ? -magnitude : magnitude) : strtodOf(at, n.end);
  if (!std::isfinite(value)) return 0;
  out.type = JsonNumber::Type::Float;
  out.floatValue = value;
  return length;
}

}  // namespace

std::size_t scanNumber(const char* at, const char* end, JsonNumber& out) {
  if (const std::size_t length = scanShortNumber(at, end, out)) return length;
  return scanAnyNumber(at, end, out);
}

}  // namespace pantrova::engine::json
