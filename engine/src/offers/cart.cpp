/*
 * Works out each line's money, pieces, name numbers and openness to discounts in one pass over the
 * order, so that later questions are mostly lookups. The catalog must be fully built first,
 * because names are only looked up in it here. The cart refers to the input without copying it, so
 * the input must outlive the cart.
 */
#include "offers/cart.h"

#include <cctype>
#include <numeric>

#include "offers/offer_catalog.h"
#include "offers/offer_validation.h"

namespace pantrova::engine::offers {

Cart::Cart(const OffersInput& input, const OfferCatalog& catalog) : input_(input) {
  facts_.reserve(input.lines.size());
  names_.reserve(input.lines.size());
  for (const auto& l : input.lines) {
    validateLocked(l);
    LineFacts f;
    f.unit = l.unitPrice;
    f.unitWithAddOns = l.unitPrice + l.modifiersTotal;
    f.gross = l.isNc ? Paise{} : timesQuantity(f.unitWithAddOns, l.quantity);
    // A quantity of 3 gives 3 pieces; 2.5 or a negative one gives 0.
    f.pieces = l.quantity.isWhole() ? std::max<std::int64_t>(l.quantity.wholeUnits(), 0) : 0;
    billGross_ += f.gross;
    facts_.push_back(f);
    const auto category = l.categoryId ? std::optional(catalog.idOf(*l.categoryId)) : std::nullopt;
    names_.push_back({catalog.idOf(l.itemId), category});
    hasLocked_ = hasLocked_ || l.locked.has_value();
    const bool priced = f.gross.count() > 0 && !l.locked;
    // Liquor gets kOpen at most, so an offer that does not allow alcohol finds no bit set on it. A
    // no-charge line has gross 0 and stays closed to both.
    open_.push_back(!priced ? 0
                    : !l.isLiquor ? kOpen | kOpenWithoutLiquor
                    : input.context.discountOnAlcohol ? kOpen
                                                      : 0);
  }
  dearestFirst_.resize(facts_.size());
  std::iota(dearestFirst_.begin(), dearestFirst_.end(), 0);
  std::stable_sort(dearestFirst_.begin(), dearestFirst_.end(),
                   [&](std::size_t a, std::size_t b) { return facts_[a].unit > facts_[b].unit; });
}

Paise Cart::lockedAmountOf(const std::string& offerId) const {
  Paise given;
  if (!hasLocked_) return given;
  for (const auto& l : input_.lines) {
    if (!l.locked) continue;
    for (const auto& o : l.locked->offers) {
      if (o.offerId == offerId) given += o.amount;
    }
  }
  return given;
}

Paise sumOf(const LineAmounts& amounts) {
  Paise sum;
  for (auto a : amounts) sum += a;
  return sum;
}

Paise times(Paise amount, std::int64_t count) {
  // Multiplied as Wide first; narrow() then brings the product back to the size Paise takes.
  return Paise::of(narrow(static_cast<Wide>(amount.count()) * count));
}

std::string normalizedCode(const std::string& text) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = text.begin();
  auto end = text.end();
  while (begin != end && isSpace(static_cast<unsigned char>(*begin))) ++begin;
  while (end != begin && isSpace(static_cast<unsigned char>(*(end - 1)))) --end;
  std::string code(begin, end);
  // The cast to unsigned char matters: toupper is undefined for negative values, which bytes above
  // 127 can be in a plain char.
  for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code;
}

std::optional<std::string> offerCode(const Offer& offer) {
  if (!offer.code) return std::nullopt;
  std::string code = normalizedCode(*offer.code);
  if (code.empty()) return std::nullopt;
  return code;
}

}  // namespace pantrova::engine::offers
