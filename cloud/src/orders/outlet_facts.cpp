/*
 * Answers what the order code asks about the call's outlet: its shared data, its business date and
 * single records from its lists. Lookups made for a call take the outlet id from callOutletId,
 * which falls back to the device's outlet when the call names none.
 */
#include "orders/outlet_facts.h"

#include "tenant/business_date.h"
#include "tenant/outlet_records.h"

namespace pantrova::cloud::orders {

std::shared_ptr<const tenant::OutletData> outletOf(app::Call& call, store::Transaction& tx) {
  return call.services.catalog.outlet(tx, callOutletId(call));
}

std::string businessDate(app::Call& call, store::Transaction& tx) {
  const nlohmann::json outlet = tenant::outletRecord(tx, callOutletId(call));
  const auto& date = outlet.value("businessDate", nlohmann::json());
  // A date stored on the outlet wins; otherwise it is worked out from the call's time and the
  // outlet's zone.
  if (date.is_string() && !date.get<std::string>().empty()) return date.get<std::string>();
  const auto& zone = outlet.value("timezone", nlohmann::json());
  return tenant::businessDateAt(call.now, zone.is_string() ? zone.get<std::string>() : "", call.services.zones);
}

// The pointer reaches into `outlet.bootstrap`, so the caller must keep that OutletData alive while
// using it.
const nlohmann::json* findRecord(const tenant::OutletData& outlet, const char* listName, const std::string& id) {
  const auto list = outlet.bootstrap.find(listName);
  if (list == outlet.bootstrap.end() || !list->is_array()) return nullptr;
  for (const auto& record : *list) {
    if (record.is_object() && record.value("id", std::string()) == id) return &record;
  }
  return nullptr;
}

const std::string& callOutletId(const app::Call& call) {
  if (!call.outletId.empty() || !call.device) return call.outletId;
  return call.device->outletId;
}

}  // namespace pantrova::cloud::orders
