#pragma once
// What the order calls need of the outlet data: the engine's model, the
// business date, and records of its lists looked up by id.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"
#include "kernel/outlet_catalog.h"

namespace pantrova::cloud::orders {

std::shared_ptr<const kernel::OutletData> outletOf(kernel::Call& call, store::Transaction& tx);

// The caller's outlet's business date (YYYY-MM-DD), by tenant::outletBusinessDate.
std::string businessDate(kernel::Call& call, store::Transaction& tx);

// The element of bootstrap[listName] with that `id`, or null.
const nlohmann::json* findRecord(const kernel::OutletData& outlet, const char* listName, const std::string& id);

// The caller's outlet: X-Outlet-Id of a staff call, else the device's.
const std::string& callOutletId(const kernel::Call& call);

}  // namespace pantrova::cloud::orders
