#include <map>
#include <optional>
#include <string>
#include <variant>

#include "pantrova/hub/hub_store_limits.h"
#include "records_json.h"
#include "store_cleaning.h"
#include "store_ops.h"

namespace pantrova::hub::internal {
namespace {

HubError conflict(const char* message, const HubOrder& current) {
  return HubError{409, message, Json::parse(*current.json)};
}

// The first open order of that table in id order, for a new order of a device.
const HubOrder* openOrderOfTable(const HubState& state, const Json& body) {
  const auto tableId = stringMember(body, "tableId");
  if (!tableId || tableId->empty() || stringMember(body, "source") == "COUNTER") return nullptr;
  const HubOrderPtr open =
      state.orders.findFirst([&](const HubOrder& order) { return order.open && order.tableId == tableId; });
  return open.get();  // the shelf keeps it alive
}

// The version the order is stored with, or the refusal.
std::variant<std::uint64_t, HubError> nextVersion(const HubState& state, const HubOrder* stored, const Json& body) {
  if (stored == nullptr) {
    if (state.orders.size() >= limits::kMaxOrders) return HubError{507, "Too many open orders on the hub", {}};
    if (const HubOrder* open = openOrderOfTable(state, body))
      return conflict("This table already has an order; the items join it", *open);
    return std::uint64_t{1};
  }
  // Both absent counts as a match; a fraction or a negative number counts as absent.
  if (unsignedValue(member(body, "version")) != stored->version)
    return conflict("Someone changed this order; load it again", *stored);
  return stored->version.value_or(0) + 1;
}

// Gives every KOT its number; answers the KOTs the stored order did not have.
std::vector<const Json*> numberKots(StoreBook& book, Json& order, const HubOrder* stored) {
  std::map<std::string, Json> storedNumbers;
  if (stored != nullptr) {
    for (const HubKotNumber& kot : stored->kots) storedNumbers.emplace(kot.kotId, kot.number);
  }
  std::vector<std::size_t> fresh;
  Json& kots = order["kots"];
  for (std::size_t j = 0; j < kots.size(); ++j) {
    Json& kot = kots[j];
    Json& number = kot["number"];
    if (const auto known = storedNumbers.find(kot["id"].get<std::string>()); known != storedNumbers.end()) {
      number = known->second;
      continue;
    }
    fresh.push_back(j);
    if (!number.is_string() || number.get_ref<const std::string&>().empty()) {
      book.state.kotNo += 1;
      number = "H-" + std::to_string(book.state.kotNo);
    }
  }
  std::vector<const Json*> newKots;
  for (std::size_t j : fresh) newKots.push_back(&kots[j]);
  return newKots;
}

}  // namespace

HubReply putOrder(StoreBook& book, std::string_view id, const Json& body) {
  if (!body.is_object()) return HubReply::error({400, "An order is needed", {}});
  const std::string key(id);
  const HubOrderPtr found = book.state.orders.find(key);  // kept alive while replaced
  const HubOrder* stored = found.get();
  auto version = nextVersion(book.state, stored, body);
  if (auto* refusal = std::get_if<HubError>(&version)) return HubReply::error(std::move(*refusal));

  Json order = cleanOrder(id, body, std::get<std::uint64_t>(version), book.now);
  const std::vector<const Json*> newKots = numberKots(book, order, stored);
  HubOrderPtr kept = makeHubOrder(key, order);
  book.state.orders.put(kept);
  book.appendChange("order", kept->json);
  cutTickets(book, order, newKots);
  followCancellations(book, order);
  return HubReply::body(*kept->json);
}

}  // namespace pantrova::hub::internal
