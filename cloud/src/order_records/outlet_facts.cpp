/*
 * Works out which outlet a call acts for and looks up that outlet's data, business date and list
 * records.
 */
#include "order_records/outlet_facts.h"

#include "tenant/business_date.h"

namespace pantrova::cloud::orders {

std::shared_ptr<const kernel::OutletData> outletOf(kernel::Call& call, store::Transaction& tx) {
  return call.services.catalog.outlet(tx, callOutletId(call));
}

std::string businessDate(kernel::Call& call, store::Transaction& tx) {
  return tenant::outletBusinessDate(tx, callOutletId(call), call.now, call.services.zones);
}

// The result points into outlet.bootstrap, so use it only while the OutletData is held. A missing
// list and an unknown id both give null.
const nlohmann::json* findRecord(const kernel::OutletData& outlet, const char* listName, const std::string& id) {
  const auto list = outlet.bootstrap.find(listName);
  if (list == outlet.bootstrap.end() || !list->is_array()) return nullptr;
  for (const auto& record : *list) {
    if (record.is_object() && record.value("id", std::string()) == id) return &record;
  }
  return nullptr;
}

// An outlet id on the call wins over the device's. With neither, the empty id is returned.
const std::string& callOutletId(const kernel::Call& call) {
  if (!call.outletId.empty() || !call.device) return call.outletId;
  return call.device->outletId;
}

}  // namespace pantrova::cloud::orders
