#pragma once
// JSON number text to a number typed and rounded as Json::parse does it.
#include <cstddef>
#include <cstdint>

namespace pantrova::engine::json {

// An integer that fits 64 bits is unsigned (non-negative) or signed (negative);
// anything else a double, as strtod rounds it.
struct JsonNumber {
  enum class Type : std::uint8_t { Unsigned, Integer, Float };
  Type type = Type::Unsigned;
  std::uint64_t unsignedValue = 0;
  std::int64_t integerValue = 0;
  double floatValue = 0;
};

// Reads the number that starts at `at`. Returns the characters read, 0 when
// there is no valid number there or it overflows a double.
std::size_t scanNumber(const char* at, const char* end, JsonNumber& out);

}  // namespace pantrova::engine::json
