#pragma once
// The options chosen for a dish, checked against its option groups: each
// option once, an option of the dish's own groups, and as many per group as
// the group asks for (a mandatory group at least one).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/outlet_catalog.h"
#include "pantrova/engine/menu.h"

namespace pantrova::cloud::orders {

// The chosen options as the item keeps them (`id`, `name`,
// `isAllergyWarning`, `extraPrice`), in the order chosen; VALIDATION_FAILED
// in the staff's words when the choice breaks a rule of the dish.
nlohmann::json chosenModifiers(const kernel::OutletData& outlet, const engine::MenuItem& dish,
                               const std::vector<std::string>& modifierIds);

}  // namespace pantrova::cloud::orders
