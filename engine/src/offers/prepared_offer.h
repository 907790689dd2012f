#pragma once
// One offer made ready for one order: its code, which lines it may reduce,
// what it already gave on billed lines and how much it may still give.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "offers/cart.h"

namespace pantrova::engine::offers {

// The dish sets of an offer's rule, as bits of PreparedOffer::reach.
enum Reach : std::uint8_t { kReachOn = 1, kReachGet = 2, kReachGift = 4 };

struct PreparedOffer {
  const Offer* offer = nullptr;
  std::optional<std::string> code;  // normalised; none when the offer has no code
  std::vector<bool> inWindow;       // per line, at the line's clock
  bool windowAtContext = false;     // at the context's clock
  std::vector<bool> eligible;       // per line
  // Per line, matched once: the sets among `on`, `get` and the gift dish that an eligible line is in.
  std::vector<std::uint8_t> reach;
  Paise alreadyGiven;        // on billed lines
  std::optional<Paise> cap;  // remaining cap; none: unlimited

  const OfferRule& rule() const { return offer->rule; }
  OfferKind kind() const { return offer->kind; }
  const std::string& label() const { return offer->label(); }
  bool targets(const Cart& cart, std::size_t line, const OfferTarget& target) const {
    return eligible[line] && target.matches(cart.line(line).itemId, cart.line(line).categoryId);
  }
  bool reaches(std::size_t line, Reach set) const { return (reach[line] & set) != 0; }
};

// Throws RangeError "Invalid time: <text>" for a window that is not hours:minutes.
PreparedOffer prepareOffer(const Offer& offer, const Cart& cart);

// Replaces the amounts by their share of the cap when they add up to more.
void capAmounts(LineAmounts& amounts, const std::optional<Paise>& cap);

}  // namespace pantrova::engine::offers
