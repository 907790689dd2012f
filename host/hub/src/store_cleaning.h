#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pantrova/hub/hub_records.h"
#include "store_moment.h"

// Building the hub's own order from a device's body: a fixed list of members,
// each cleaned to its type and size. Pure, so it can be fuzzed on its own.
namespace pantrova::hub::internal {

// The cleaned order; its KOTs keep the numbers the device sent (null or text),
// numbering is the store's business.
[[nodiscard]] Json cleanOrder(std::string_view id, const Json& body, std::uint64_t version, const Moment& now);

}  // namespace pantrova::hub::internal
