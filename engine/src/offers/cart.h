#pragma once
// The order's lines as the offers engine sees them: gross, pieces, clock and
// lock state, worked out once per evaluation.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/offers.h"

namespace pantrova::engine::offers {

// One amount per input line, in input order.
using LineAmounts = std::vector<Paise>;

struct LineFacts {
  Paise unit;  // without add-ons; orders the pieces
  Paise unitWithAddOns;
  Paise gross;          // 0 on a no-charge line
  std::int64_t pieces;  // the quantity when whole, else 0: weighed lines take no piece offer
};

class OfferCatalog;
using NameId = std::uint32_t;

class Cart {
 public:
  Cart(const OffersInput& input, const OfferCatalog& catalog);

  std::size_t size() const { return facts_.size(); }
  const OfferLine& line(std::size_t i) const { return input_.lines[i]; }
  const LineFacts& facts(std::size_t i) const { return facts_[i]; }
  const OffersContext& context() const { return input_.context; }
  bool isLocked(std::size_t i) const { return line(i).locked.has_value(); }
  OutletClock clockOf(std::size_t i) const { return line(i).clock.value_or(context().clock); }
  // Sum of every line's gross, billed lines included.
  Paise billGross() const { return billGross_; }
  // What an offer already gave on the billed (locked) lines.
  Paise lockedAmountOf(const std::string& offerId) const;
  // Eligible for a discount apart from any offer's window: priced, unlocked,
  // and liquor only where both the offer and the outlet allow it.
  bool takesDiscount(std::size_t i, bool offerAllowsAlcohol) const {
    return (open_[i] & (offerAllowsAlcohol ? kOpen : kOpenWithoutLiquor)) != 0;
  }
  // The line's dish and category as the catalog numbers them (kUnnamed: no offer names it).
  NameId itemName(std::size_t i) const { return names_[i].item; }
  std::optional<NameId> categoryName(std::size_t i) const { return names_[i].category; }
  // Every line, dearest unit first, equal units in line order: the order pieces are offered in.
  const std::vector<std::size_t>& dearestFirst() const { return dearestFirst_; }
  bool hasLockedLines() const { return hasLocked_; }

 private:
  struct LineNames {
    NameId item;
    std::optional<NameId> category;
  };

  // Bits of open_: the line takes a discount from an offer that allows liquor, and from one that does not.
  static constexpr std::uint8_t kOpen = 1, kOpenWithoutLiquor = 2;

  const OffersInput& input_;
  std::vector<LineFacts> facts_;
  std::vector<LineNames> names_;
  std::vector<std::uint8_t> open_;
  std::vector<std::size_t> dearestFirst_;
  Paise billGross_;
  bool hasLocked_ = false;
};

template <class T>
bool holds(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

Paise sumOf(const LineAmounts& amounts);
Paise times(Paise amount, std::int64_t count);
// Trimmed and in capitals, the way codes are compared.
std::string normalizedCode(const std::string& text);
// The offer's code as compared; none when it has none (or only spaces).
std::optional<std::string> offerCode(const Offer& offer);

}  // namespace pantrova::engine::offers
