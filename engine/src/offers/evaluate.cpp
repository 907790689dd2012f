/*
 * Runs a whole evaluation: builds the cart, prepares the offers that take part, sorts them into
 * valid and refused, picks the best choice and adds the manual discount on what is left. Refused
 * offers feed either the code reasons or the hints. The steps depend on each other: manual shares
 * need the amounts the offers gave, and refused codes need both the choice and the reasons.
 */
#include <algorithm>

#include "offers/codes.h"
#include "offers/evaluation.h"
#include "offers/hints.h"
#include "offers/manual_discount.h"
#include "offers/plans.h"
#include "offers/validity.h"
#include "pantrova/engine/offers.h"

namespace pantrova::engine {
namespace {

using namespace offers;

// The offers that take part: not removed by the cashier, and with their code typed if they have one.
std::vector<PreparedOffer> consideredOffers(const OffersInput& input, const OfferCatalog& catalog,
                                            const Cart& cart, const std::vector<std::string>& typed) {
  std::vector<PreparedOffer> considered;
  considered.reserve(catalog.terms().size());
  for (const auto& terms : catalog.terms()) {
    if (holds(input.removedOfferIds, terms.offer->id)) continue;
    // Both sides are already normalized, so plain equality is enough. An offer without a code
    // passes and is automatic.
    if (terms.code && !holds(typed, *terms.code)) continue;
    considered.push_back(prepareOffer(terms, cart));
  }
  return considered;
}

// The valid offers that stack together, then each "ALONE" one on its own when it saves strictly more.
Choice bestChoice(const std::vector<const PreparedOffer*>& valid, const Cart& cart) {
  std::vector<const PreparedOffer*> combinable, alone;
  // Offers marked alone never enter the combined evaluation; they only compete with its total.
  for (const PreparedOffer* offer : valid) (offer->offer->alone ? alone : combinable).push_back(offer);
  Choice choice = evaluateTogether(combinable, cart);
  // Ordering by id makes ties independent of catalog order. If the combinable offers save 500 and
  // alone offers A and B save 700 each, A replaces the combination and B, not strictly greater,
  // does not replace A.
  std::stable_sort(alone.begin(), alone.end(), [](const PreparedOffer* a, const PreparedOffer* b) {
    return a->offer->id < b->offer->id;
  });
  for (const PreparedOffer* offer : alone) {
    Choice single = evaluateTogether({offer}, cart);
    if (single.total > choice.total) choice = std::move(single);
  }
  return choice;
}

bool isApplied(const PreparedOffer& offer, const Choice& choice) {
  // Compares addresses, which works because the valid list and the recorded entries point to the
  // same prepared offers.
  return std::any_of(choice.recorded.begin(), choice.recorded.end(),
                     [&](const Recorded& r) { return r.offer == &offer && r.total.count() > 0; });
}

OffersResult resultOf(const Cart& cart, const Choice& choice, const LineAmounts& manual) {
  OffersResult result;
  for (std::size_t i = 0; i < cart.size(); ++i) {
    // Amounts and manual shares are indexed by cart line, so each vector must have one entry per
    // line.
    OffersLineResult line{cart.line(i).id, {}, manual[i]};
    for (const auto& r : choice.recorded) {
      if (r.amounts[i].count() > 0)
        line.offers.push_back({r.offer->offer->id, r.offer->label(), r.amounts[i]});
    }
    result.lines.push_back(std::move(line));
    result.manualTotal += manual[i];
  }
  for (const auto& r : choice.recorded) {
    result.applied.push_back({r.offer->offer->id, r.offer->label(), r.total, r.offer->code()});
  }
  result.offersTotal = choice.total;
  return result;
}

}  // namespace

namespace offers {
OffersResult evaluateWithCatalog(const OffersInput& input, const OfferCatalog& catalog) {
  const Cart cart(input, catalog);
  const auto typed = typedCodes(input.codes);
  const auto considered = consideredOffers(input, catalog, cart, typed);

  CodeReasons reasons;
  std::vector<OfferHint> hints;
  // Holds pointers into considered, which must stay alive and unchanged until the result is built.
  std::vector<const PreparedOffer*> valid;
  for (const auto& offer : considered) {
    const auto refusal = refusalOf(offer, cart);
    if (!refusal) {
      valid.push_back(&offer);
    } else if (offer.code()) {
      // A coded offer explains itself through its code's reason and gets no minimum-bill hint,
      // even when it has a shortfall.
      reasons.record(*offer.code(), refusal->reason);
    } else if (refusal->shortfall && times(*refusal->shortfall, 2) <= *offer.rule().when.minBill) {
      // Only a near miss is suggested, one lacking at most half the minimum. With a minimum of
      // 1000, a shortfall of 400 doubles to 800 and passes; 600 doubles to 1200 and does not.
      hints.push_back({offer.offer->id, minBillHint(*refusal->shortfall, offer.label())});
    }
  }

  const Choice choice = bestChoice(valid, cart);
  for (const PreparedOffer* offer : valid) {
    if (auto text = validOfferHint(*offer, cart, isApplied(*offer, choice)))
      hints.push_back({offer->offer->id, *text});
  }
  const LineAmounts given = givenPerLine(choice.recorded, cart.size());
  OffersResult result = resultOf(cart, choice, manualShares(cart, given, input.manual));
  result.refused = refusedCodes(typed, catalog, cart, choice, reasons);
  result.hints = std::move(hints);
  return result;
}
}  // namespace offers

Result<OffersResult> evaluateOffers(const OffersInput& input) { return evaluateOffers(input, input.offers); }

Result<OffersResult> evaluateOffers(const OffersInput& input, std::span<const Offer> offers) {
  // The catalog is built inside the guarded call, so range errors from building it are returned in
  // the Result as well. It is a temporary that lives until the evaluation returns.
  return guarded([&] { return evaluateWithCatalog(input, OfferCatalog(offers)); });
}

}  // namespace pantrova::engine
