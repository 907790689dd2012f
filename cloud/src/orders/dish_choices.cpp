/*
 * Turns the option ids chosen for a dish into the records its order item keeps, or refuses the
 * choice with a message. It first rejects repeated ids, then finds each id among the dish's own
 * groups, and last counts the choices per group. Names, prices and availability come from the
 * engine's model, while the limits of a group come from its record in the outlet data.
 */
#include "orders/dish_choices.h"

#include <algorithm>
#include <optional>
#include <set>

#include "http/api_error.h"
#include "order_records/outlet_facts.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

// How many options of a group a line must and may have: a mandatory group
// at least one (or its minimum), an optional one none; a maximum of 0 means
// no limit, and a maximum is never below the minimum.
struct GroupLimits {
  long long least = 0;
  // Empty means no upper limit.
  std::optional<long long> most;
};

// A mandatory group with minimum 0 and maximum 0 gives at least 1 and no limit. With minimum 3 and
// maximum 2 it gives exactly 3, so the group can still be satisfied. The minimum of an optional
// group is ignored.
GroupLimits limitsOf(const json& group) {
  GroupLimits limits;
  if (group.value("isMandatory", false)) limits.least = std::max<long long>(group.value("minSelect", 0LL), 1);
  const long long most = group.value("maxSelect", 0LL);
  if (most > 0) limits.most = std::max(most, limits.least);
  return limits;
}

std::string countText(long long count) { return std::to_string(count) + (count == 1 ? " option" : " options"); }

void checkGroup(const engine::MenuItem& dish, const engine::ModifierGroup& group, const json* record,
                long long chosen) {
  const bool offered = std::any_of(group.modifiers.begin(), group.modifiers.end(),
                                   [](const engine::Modifier& m) { return m.isActive; });
  // Without a record there are no limits to check against, so such a group passes as well.
  if (!record || !offered) return;  // a group with nothing to choose is not shown, so asks nothing
  const GroupLimits limits = limitsOf(*record);
  if (chosen < limits.least) {
    // "at least" is dropped when the limits meet: 1 to 1 reads "Choose 1 option", while 1 with no
    // maximum reads "Choose at least 1 option".
    throw http::validationFailed("Choose " + std::string(limits.most == limits.least ? "" : "at least ") +
                                 countText(limits.least) + " of " + group.name + " for " + dish.name + ".");
  }
  if (limits.most && chosen > *limits.most) {
    throw http::validationFailed("Choose at most " + countText(*limits.most) + " of " + group.name + " for " +
                                 dish.name + ".");
  }
}

}  // namespace

json chosenModifiers(const kernel::OutletData& outlet, const engine::MenuItem& dish,
                     const std::vector<std::string>& modifierIds) {
  const engine::OutletModel& model = *outlet.model;
  // A set drops repeats, so the ids a, b, a give 2 against 3. The counts per group further down
  // rely on each id appearing once.
  if (std::set<std::string>(modifierIds.begin(), modifierIds.end()).size() != modifierIds.size()) {
    throw http::validationFailed("An option was chosen twice for " + dish.name + ".");
  }
  json chosen = json::array();
  for (const auto& id : modifierIds) {
    const engine::Modifier* found = nullptr;
    for (const auto& groupId : dish.modifierGroupIds) {
      const auto group = model.modifierGroups().find(groupId);
      // A group id the model does not know is skipped here and in the counting below.
      if (group == model.modifierGroups().end()) continue;
      for (const auto& modifier : group->second.modifiers) {
        // Only active options of the dish's own groups match. If an id occurs in several of them,
        // the last match is used.
        if (modifier.id == id && modifier.isActive) found = &modifier;
      }
    }
    // Unknown, inactive and another dish's options all end here with the same message.
    if (!found) throw http::validationFailed("An option chosen for " + dish.name + " is not available any more.");
    // Name and price are copied into the item, so it does not need the menu to show what was
    // chosen.
    chosen.push_back({{"id", found->id},
                      {"name", found->name},
                      {"isAllergyWarning", found->isAllergyWarning},
                      {"extraPrice", engine::toRupees(found->extraPrice)}});
  }
  // Goes through the dish's groups and not the chosen ids, so a mandatory group from which nothing
  // was chosen is caught too, with a count of 0.
  for (const auto& groupId : dish.modifierGroupIds) {
    const auto group = model.modifierGroups().find(groupId);
    if (group == model.modifierGroups().end()) continue;
    // An option that belongs to two groups of the dish counts towards both.
    const auto inGroup = std::count_if(modifierIds.begin(), modifierIds.end(), [&](const std::string& id) {
      return std::any_of(group->second.modifiers.begin(), group->second.modifiers.end(),
                         [&](const engine::Modifier& m) { return m.id == id; });
    });
    checkGroup(dish, group->second, findRecord(outlet, "modifierGroups", groupId), inGroup);
  }
  return chosen;
}

}  // namespace pantrova::cloud::orders
