#pragma once
// The steps both bill assemblies share (the order editor's and the offline
// counter's): offers into flat line discounts, the charges by order type and
// the outlet's settings, then the bill totals. Throws on any range error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/offers.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::engine::internal {

struct AssemblyInput {
  std::string orderType;
  std::vector<BillLine> lines;
  std::vector<Paise> packagingPerUnit;  // one per bill line
  // Its lines are one per bill line, in the same order, then any locked lines.
  OffersInput offers;
  // The offers taking part, made ready once: the outlet's own; none (an aggregator's order) takes none.
  const offers::OfferCatalog* offerCatalog = nullptr;
  bool serviceChargeOn = false;
  const Zone* tableZone = nullptr;
  Paise deliveryCharge;
};

struct AssembledBill {
  BillTotals totals;
  OffersResult offers;
};

AssembledBill assembleBill(const OutletModel& outlet, AssemblyInput input);

// A cart with no choice yet has service charge when the outlet says so for dine-in orders.
bool serviceChargeOn(std::optional<bool> choice, const OutletSettings& settings, std::string_view orderType);

// The offers context of the counter: no guest, the outlet's own rule on liquor.
OffersContext offersContext(const OutletModel& outlet, std::int64_t nowMs, OutletClock clock,
                            std::string channel, std::string orderType);

// The offers engine's view of a bill line.
OfferLine offerLineOf(const BillLine& line, std::string itemId, std::optional<std::string> categoryId,
                      bool isLiquor, std::optional<OutletClock> orderedAt);

}  // namespace pantrova::engine::internal
