#include "orders/module.h"

#include "kernel/record_statuses.h"
#include "orders/counters.h"
#include "orders/repeated_sends.h"
#include "orders/routes.h"

namespace pantrova::cloud::orders {
namespace {

// The whole Order is the document; the columns beside it are what lookups
// filter on. At most one open order per table, kept by the index itself.
std::string ordersSchemaSql() {
  return "CREATE TABLE orders ("
         "  id TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, table_id TEXT, status TEXT NOT NULL,"
         "  business_date TEXT NOT NULL, version INTEGER NOT NULL, created_at TEXT NOT NULL, document TEXT NOT NULL);"
         "CREATE INDEX orders_by_outlet_status ON orders (outlet_id, status, created_at);"
         "CREATE INDEX orders_by_business_date ON orders (outlet_id, business_date);"
         "CREATE UNIQUE INDEX orders_open_per_table ON orders (outlet_id, table_id)"
         "  WHERE table_id IS NOT NULL AND " + openOrderSql() + ";";
}

}  // namespace

kernel::Module module() {
  kernel::Module module;
  module.name = "orders";
  module.migrations = {{"orders-1-orders", ordersSchemaSql()}, {"orders-2-counters", kCountersSchemaSql},
                       {"orders-3-sent-requests", kSentRequestsSchemaSql}};
  module.seed = [](store::Transaction&, const nlohmann::json&) {};
  module.addRoutes = [](kernel::Router& router, kernel::Services&) {
    addOpeningRoutes(router);
    addHeaderRoutes(router);
    addItemRoutes(router);
    addKitchenRoutes(router);
    addMovingRoutes(router);
  };
  return module;
}

}  // namespace pantrova::cloud::orders
