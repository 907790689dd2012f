#include "offers/cart.h"

#include <cctype>

namespace pantrova::engine::offers {

Cart::Cart(const OffersInput& input) : input_(input) {
  facts_.reserve(input.lines.size());
  for (const auto& l : input.lines) {
    LineFacts f;
    f.unit = l.unitPrice;
    f.unitWithAddOns = l.unitPrice + l.modifiersTotal;
    f.gross = l.isNc ? Paise{} : timesQuantity(f.unitWithAddOns, l.quantity);
    f.pieces = l.quantity.isWhole() ? std::max<std::int64_t>(l.quantity.wholeUnits(), 0) : 0;
    billGross_ += f.gross;
    facts_.push_back(f);
  }
}

Paise Cart::lockedAmountOf(const std::string& offerId) const {
  Paise given;
  for (const auto& l : input_.lines) {
    if (!l.locked) continue;
    for (const auto& o : l.locked->offers) {
      if (o.offerId == offerId) given += o.amount;
    }
  }
  return given;
}

bool Cart::takesDiscount(std::size_t i, bool offerAllowsAlcohol) const {
  if (facts_[i].gross.count() <= 0 || isLocked(i)) return false;
  return !line(i).isLiquor || (offerAllowsAlcohol && context().discountOnAlcohol);
}

Paise sumOf(const LineAmounts& amounts) {
  Paise sum;
  for (auto a : amounts) sum += a;
  return sum;
}

Paise times(Paise amount, std::int64_t count) {
  return Paise::of(narrow(static_cast<Wide>(amount.count()) * count));
}

std::string normalizedCode(const std::string& text) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = text.begin();
  auto end = text.end();
  while (begin != end && isSpace(static_cast<unsigned char>(*begin))) ++begin;
  while (end != begin && isSpace(static_cast<unsigned char>(*(end - 1)))) --end;
  std::string code(begin, end);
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
