/*
 * Decides which typed codes to report as refused, and with what text. typedCodes cleans the list
 * before offers are considered, CodeReasons gathers refusals while they are checked, and
 * refusedCodes runs last because it needs the final choice.
 */
#include "offers/codes.h"

namespace pantrova::engine::offers {
namespace {

// terms.code is optional, and an offer without a code equals no text.
bool hasCode(const OfferTerms& terms, const std::string& code) { return terms.code == code; }

// One of the code's offers saves something now, or already did on this order's bills.
bool codeServes(const std::string& code, const OfferCatalog& catalog, const Cart& cart, const Choice& choice) {
  for (const auto& r : choice.recorded) {
    if (r.total.count() > 0 && hasCode(*r.offer->terms, code)) return true;
  }
  // Goes through the whole catalog, since an offer that gave something on locked lines may not be
  // recorded in the present choice.
  for (const auto& terms : catalog.terms()) {
    if (hasCode(terms, code) && cart.lockedAmountOf(terms.offer->id).count() > 0) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> typedCodes(const std::vector<std::string>& codes) {
  std::vector<std::string> typed;
  for (const auto& text : codes) {
    std::string code = normalizedCode(text);
    if (!code.empty() && !holds(typed, code)) typed.push_back(std::move(code));
  }
  return typed;
}

void CodeReasons::record(const std::string& code, const std::string& reason) {
  // Several offers can share a code; the earliest refusal in catalog order is the one kept.
  if (!find(code)) reasons_.emplace_back(code, reason);
}

const std::string* CodeReasons::find(const std::string& code) const {
  for (const auto& [c, reason] : reasons_) {
    // The pointer leads into reasons_, so a later record that adds an entry can invalidate it.
    if (c == code) return &reason;
  }
  return nullptr;
}

std::vector<RefusedCode> refusedCodes(const std::vector<std::string>& typed, const OfferCatalog& catalog,
                                      const Cart& cart, const Choice& choice, const CodeReasons& reasons) {
  std::vector<RefusedCode> refused;
  for (const auto& code : typed) {
    bool known = false;
    for (const auto& terms : catalog.terms()) known = known || hasCode(terms, code);
    if (!known) {
      refused.push_back({code, "Unknown code"});
    } else if (!codeServes(code, catalog, cart, choice)) {
      const std::string* reason = reasons.find(code);
      // A recorded reason comes first. Without one, the text depends on whether the choice saved
      // anything at all.
      refused.push_back({code, reason                     ? *reason
                               : choice.total.count() > 0 ? "Another offer saves more"
                                                          : "The right dishes are not on the order"});
    }
  }
  return refused;
}

}  // namespace pantrova::engine::offers
