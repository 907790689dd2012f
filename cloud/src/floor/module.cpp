/*
 * Gathers the floor's schema, seed and routes into one `kernel::Module`. The seed writes to the
 * `floor_tables` table that the first migration creates, so it needs the migrations to have run.
 */
#include "floor/module.h"

#include "floor/routes.h"
#include "floor/table_calls.h"

namespace pantrova::cloud::floor {
namespace {

// The key joins outlet and table, so two outlets may use the same table id, each with its own
// status and version.
const char* const kTableStatesSchemaSql =
    "CREATE TABLE floor_tables ("
    "  outlet_id TEXT NOT NULL, table_id TEXT NOT NULL, status TEXT NOT NULL, version INTEGER NOT NULL,"
    "  PRIMARY KEY (outlet_id, table_id));";

// Each seed table starts in the state the seed gives it, else free.
void seedTableStates(store::Transaction& tx, const nlohmann::json& seed) {
  for (const auto& outlet : seed.value("outlets", nlohmann::json::array())) {
    const std::string outletId = outlet.value("id", std::string());
    for (const auto& table : outlet.value("tables", nlohmann::json::array())) {
      // A missing, null or otherwise non-text status falls back to VACANT below.
      const auto& status = table.value("status", nlohmann::json());
      // OR IGNORE leaves an existing row as it is, so seeding again does not reset a table's
      // status or version.
      tx.prepare("INSERT OR IGNORE INTO floor_tables (outlet_id, table_id, status, version) VALUES (?, ?, ?, 1)")
          .bind(1, std::string_view(outletId))
          .bind(2, std::string_view(table.value("id", std::string())))
          .bind(3, std::string_view(status.is_string() ? status.get<std::string>() : std::string("VACANT")))
          .run();
    }
  }
}

}  // namespace

kernel::Module module() {
  kernel::Module module;
  module.name = "floor";
  module.migrations = {{"floor-1-table-states", kTableStatesSchemaSql}, {"floor-2-table-calls", kTableCallsSchemaSql}};
  module.seed = seedTableStates;
  module.addRoutes = [](kernel::Router& router, kernel::Services&) {
    addFloorRoutes(router);
    addTableCallRoutes(router);
  };
  return module;
}

}  // namespace pantrova::cloud::floor
