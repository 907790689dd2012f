#pragma once
// One offer made ready for one order: which lines lie in its window, which it
// may reduce, what it already gave on billed lines and how much it may still give.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "offers/cart.h"
#include "offers/offer_catalog.h"

namespace pantrova::engine::offers {

// The dish sets of an offer's rule, as bits of a line's flags.
enum Reach : std::uint8_t { kReachOn = 1, kReachGet = 2, kReachGift = 4 };

struct PreparedOffer {
  const Offer* offer = nullptr;
  const OfferTerms* terms = nullptr;
  bool windowAtContext = false;  // at the context's clock
  Paise alreadyGiven;            // on billed lines
  std::optional<Paise> cap;      // remaining cap; none: unlimited

  const OfferRule& rule() const { return offer->rule; }
  OfferKind kind() const { return offer->kind; }
  const std::string& label() const { return offer->label(); }
  const std::optional<std::string>& code() const { return terms->code; }
  // Per line, at the line's clock (or the context's).
  bool inWindow(std::size_t line) const { return (flags[line] & kInWindow) != 0; }
  // In the window and open to a discount from this offer.
  bool eligible(std::size_t line) const { return (flags[line] & kEligible) != 0; }
  // Eligible and in the given dish set.
  bool reaches(std::size_t line, Reach set) const { return (flags[line] & set) != 0; }
  bool reachesAny(std::size_t line) const { return (flags[line] & (kReachOn | kReachGet | kReachGift)) != 0; }

  static constexpr std::uint8_t kInWindow = 8, kEligible = 16;
  std::vector<std::uint8_t> flags;  // per line: Reach bits, kInWindow, kEligible
};

// Throws RangeError "Invalid time: <text>" for a window that is not hours:minutes.
PreparedOffer prepareOffer(const OfferTerms& terms, const Cart& cart);

// Replaces the amounts by their share of the cap when they add up to more.
void capAmounts(LineAmounts& amounts, const std::optional<Paise>& cap);

}  // namespace pantrova::engine::offers
