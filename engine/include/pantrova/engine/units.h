#pragma once
// Fixed-point units of every computation: money in paise, percentages in
// basis points, quantities in thousandths. Distinct types so that a
// percentage can never be added to money by accident.
#include <compare>
#include <cstdint>

namespace pantrova::engine {

// Wide enough for the product of two amounts in paise.
using Wide = __int128;

// Raised (internally) when an amount leaves the range the engine can hold exactly.
[[noreturn]] void throwOutOfRange();

// Narrows a wide intermediate back to 64 bits, refusing silent overflow.
std::int64_t narrow(Wide value);
std::int64_t checkedAdd(std::int64_t a, std::int64_t b);
std::int64_t checkedSub(std::int64_t a, std::int64_t b);

class Paise {
 public:
  constexpr Paise() = default;
  static constexpr Paise of(std::int64_t paise) { return Paise(paise); }
  constexpr std::int64_t count() const { return value_; }

  friend Paise operator+(Paise a, Paise b) { return Paise(checkedAdd(a.value_, b.value_)); }
  friend Paise operator-(Paise a, Paise b) { return Paise(checkedSub(a.value_, b.value_)); }
  friend Paise operator-(Paise a) { return Paise(checkedSub(0, a.value_)); }
  Paise& operator+=(Paise b) { return *this = *this + b; }
  Paise& operator-=(Paise b) { return *this = *this - b; }
  friend constexpr auto operator<=>(Paise, Paise) = default;

 private:
  constexpr explicit Paise(std::int64_t v) : value_(v) {}
  std::int64_t value_ = 0;
};

class BasisPoints {
 public:
  constexpr BasisPoints() = default;
  static constexpr BasisPoints of(std::int64_t bp) { return BasisPoints(bp); }
  static constexpr BasisPoints hundredPercent() { return BasisPoints(10'000); }
  constexpr std::int64_t count() const { return value_; }
  friend BasisPoints operator+(BasisPoints a, BasisPoints b) {
    return BasisPoints(checkedAdd(a.value_, b.value_));
  }
  friend constexpr auto operator<=>(BasisPoints, BasisPoints) = default;

 private:
  constexpr explicit BasisPoints(std::int64_t v) : value_(v) {}
  std::int64_t value_ = 0;
};

class MilliQty {
 public:
  constexpr MilliQty() = default;
  static constexpr MilliQty of(std::int64_t thousandths) { return MilliQty(thousandths); }
  static constexpr MilliQty units(std::int64_t whole) { return MilliQty(whole * 1000); }
  constexpr std::int64_t count() const { return value_; }
  constexpr bool isWhole() const { return value_ % 1000 == 0; }
  constexpr std::int64_t wholeUnits() const { return value_ / 1000; }
  friend MilliQty operator+(MilliQty a, MilliQty b) { return MilliQty(checkedAdd(a.value_, b.value_)); }
  friend constexpr auto operator<=>(MilliQty, MilliQty) = default;

 private:
  constexpr explicit MilliQty(std::int64_t v) : value_(v) {}
  std::int64_t value_ = 0;
};

}  // namespace pantrova::engine
