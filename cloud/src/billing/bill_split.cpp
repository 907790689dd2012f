/*
 * Sorts the unbilled items of an order into labelled groups, each of which is to become one bill.
 * planSplit gathers the items, reads the mode and hands over to the helper for that mode; figures
 * and invoices are made elsewhere from the plan. Nothing is written here, and a split that cannot
 * be made throws before a plan is returned.
 */
#include "billing/bill_split.h"

#include <map>
#include <set>

#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/request_body.h"
#include "order_records/order_bill.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textOr;

constexpr int kMinEqualParts = 2;
constexpr int kMaxEqualParts = 50;
constexpr std::size_t kMaxGroupLabel = 40;

std::vector<json> unbilledOf(const std::vector<orders::UnbilledItem>& unbilled) {
  std::vector<json> items;
  for (const auto& u : unbilled) items.push_back(u.item);
  return items;
}

std::vector<std::string> idsOf(const std::vector<json>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(textOr(item, "id"));
  return ids;
}

int equalPartsOf(const json& split) {
  // The split is an object by now, because planSplit treats anything else as FULL. The type test
  // comes first in the condition below, since get<int> throws on text or null.
  const json parts = split.value("equalParts", json());
  if (!parts.is_number_integer() || parts.get<int>() < kMinEqualParts || parts.get<int>() > kMaxEqualParts) {
    throw http::validationFailed("An equal split is for 2 to 50 people.", {{"equalParts", "From 2 to 50"}});
  }
  return parts.get<int>();
}

std::vector<BillGroup> bySeat(const std::vector<json>& items) {
  // The map keeps seats in ascending order, so bills come out by seat number, whatever the order
  // of the items. Items on seats 3 and 1 and one without a seat give SEAT_1, SEAT_3, SHARED.
  std::map<long long, std::vector<std::string>> seats;
  std::vector<std::string> shared;
  for (const auto& item : items) {
    const json seat = item.value("seatNumber", json());
    if (seat.is_number_integer()) seats[seat.get<long long>()].push_back(textOr(item, "id"));
    else shared.push_back(textOr(item, "id"));
  }
  if (seats.empty()) throw http::validationFailed("No seats were set on this order.");
  std::vector<BillGroup> groups;
  for (auto& [seat, ids] : seats) groups.push_back({"SEAT_" + std::to_string(seat), std::move(ids)});
  if (!shared.empty()) groups.push_back({"SHARED", std::move(shared)});
  return groups;
}

std::vector<BillGroup> byItems(const std::vector<json>& items, const json& split) {
  std::set<std::string> open;
  for (const auto& id : idsOf(items)) open.insert(id);
  std::set<std::string> taken;
  std::vector<BillGroup> groups;
  for (const auto& group : split.value("groups", json::array())) {
    BillGroup bill{kernel::RequestBody(group).trimmedText("label"), {}};
    // The number counts the groups kept so far, so a group without items uses up none: if the
    // first group is empty, an unlabelled second one becomes "Group 1".
    if (bill.label.empty()) bill.label = "Group " + std::to_string(groups.size() + 1);
    bill.label = text::firstCharacters(bill.label, kMaxGroupLabel);
    for (const auto& id : group.value("itemIds", json::array())) {
      const std::string itemId = id.is_string() ? id.get<std::string>() : "";
      if (!open.count(itemId)) throw http::validationFailed("An item is not on this order or is already billed.");
      // The set spans all groups, so an item repeated within one group is refused just like an
      // item on two bills.
      if (!taken.insert(itemId).second) throw http::validationFailed("An item can be on one bill only.");
      bill.itemIds.push_back(itemId);
    }
    if (!bill.itemIds.empty()) groups.push_back(std::move(bill));
  }
  // Only groups with items count towards the two. Items named in no group are not refused; they
  // are simply on none of the planned bills.
  if (groups.size() < 2) throw http::validationFailed("Put the items on at least two bills.");
  return groups;
}

std::vector<BillGroup> foodAndLiquor(const std::vector<orders::UnbilledItem>& unbilled) {
  BillGroup food{"FOOD", {}}, liquor{"LIQUOR", {}};
  // The conditional picks a reference to one of the two groups, so the id goes into the group
  // itself and not into a copy.
  for (const auto& u : unbilled) (u.record.isLiquor ? liquor : food).itemIds.push_back(u.record.id);
  if (food.itemIds.empty() || liquor.itemIds.empty()) {
    throw http::validationFailed("Food and liquor bills need both food and liquor on the order.");
  }
  return {food, liquor};
}

}  // namespace

SplitPlan planSplit(const engine::OutletModel& outlet, const json& order, const json& split) {
  // Both forms are needed: the engine records carry isLiquor for foodAndLiquor, the JSON items
  // carry seatNumber for bySeat.
  const auto unbilled = orders::unbilledItems(outlet, order, orders::orderRecordOf(order));
  const std::vector<json> items = unbilledOf(unbilled);
  if (items.empty()) throw http::validationFailed("There is nothing to bill on this order.");
  SplitPlan plan;
  plan.mode = split.is_object() ? textOr(split, "mode", "FULL") : "FULL";
  if (plan.mode == "FULL") {
    plan.groups = {{"FULL", idsOf(items)}};
  } else if (plan.mode == "EQUAL") {
    plan.equalParts = equalPartsOf(split);
    // An equal split stays a single bill with all items; only the number of parts goes with it.
    plan.groups = {{"EQUAL_SPLIT", idsOf(items)}};
  } else if (plan.mode == "BY_SEAT") {
    plan.groups = bySeat(items);
  } else if (plan.mode == "BY_ITEMS") {
    plan.groups = byItems(items, split);
  } else if (plan.mode == "FOOD_LIQUOR") {
    plan.groups = foodAndLiquor(unbilled);
  } else {
    throw http::validationFailed("Choose how to split the bill.", {{"split.mode", "FULL, EQUAL, BY_SEAT, BY_ITEMS or FOOD_LIQUOR"}});
  }
  return plan;
}

}  // namespace pantrova::cloud::billing
