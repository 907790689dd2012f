#pragma once
// What each offer's rule says, worked out once for many evaluations: its code
// as compared, its window in minutes, and its dish sets as small numbers
// instead of texts. An outlet model keeps the catalog of its offers; the
// evaluate-offers operation makes one for the offers it is given.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "pantrova/engine/offers.h"

namespace pantrova::engine::offers {

// A dish or category id that some offer names; kUnnamed for any other.
using NameId = std::uint32_t;
inline constexpr NameId kUnnamed = 0xFFFFFFFF;

struct TargetTerms {
  std::vector<NameId> categories, items, excluded;

  // As OfferTarget::matches, on the numbers (every offer of a cart asks it of every line).
  bool matches(NameId item, std::optional<NameId> category) const {
    if (holds(excluded, item)) return false;
    if (categories.empty() && items.empty()) return true;
    return holds(items, item) || (category && holds(categories, *category));
  }

 private:
  static bool holds(const std::vector<NameId>& ids, NameId id) {
    return id != kUnnamed && std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

struct OfferTerms {
  const Offer* offer = nullptr;
  std::optional<std::string> code;  // trimmed, in capitals; none without one
  int windowStart = 0;
  int windowEnd = 0;  // equal to the start: the whole counted day
  std::optional<std::string> badTime;  // "Invalid time: …", raised when the offer is evaluated
  TargetTerms on;
  std::optional<TargetTerms> get;
  std::optional<NameId> gift;
};

class OfferCatalog {
 public:
  // Views the offers, which must outlive the catalog.
  explicit OfferCatalog(std::span<const Offer> offers);
  OfferCatalog(const OfferCatalog&) = delete;
  OfferCatalog& operator=(const OfferCatalog&) = delete;

  std::span<const Offer> offers() const { return offers_; }
  const std::vector<OfferTerms>& terms() const { return terms_; }  // one per offer, in order
  NameId idOf(const std::string& name) const;

 private:
  TargetTerms targetTerms(const OfferTarget& target);
  NameId intern(const std::string& name);

  std::span<const Offer> offers_;
  std::vector<OfferTerms> terms_;
  std::unordered_map<std::string, NameId> names_;
};

}  // namespace pantrova::engine::offers
