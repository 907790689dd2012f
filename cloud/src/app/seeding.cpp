/*
 * Creates the service's own tables and stores a seed document at most once. The check for an
 * earlier seed, the modules' parts and the record of the seed share one write transaction.
 */
#include "app/seeding.h"

#include "kernel/service_clock.h"
#include "kernel/time_text.h"
#include "live/event_relay.h"

namespace pantrova::cloud::app {

std::vector<store::Migration> appMigrations() {
  return {{"app-001-seeds", "CREATE TABLE app_seeds (name TEXT PRIMARY KEY, seeded_at TEXT NOT NULL)"},
          {"app-002-relayed-events", live::relayedEventTableSql()}};
}

bool seedIfEmpty(store::Database& db, const std::vector<kernel::Module>& modules, const std::string& seedName,
                 const nlohmann::json& seed) {
  bool seeded = false;
  db.write([&](store::Transaction& tx) {
    // The seed's name is not compared: after "demo" was stored, a seed named "trial" is skipped
    // too.
    if (tx.prepare("SELECT 1 FROM app_seeds").step()) return;
    for (const auto& module : modules) {
      if (module.seed) module.seed(tx, seed);
    }
    tx.prepare("INSERT INTO app_seeds (name, seeded_at) VALUES (?, ?)")
        .bind(1, seedName)
        .bind(2, kernel::isoTime(kernel::serviceNow()))
        .run();
    seeded = true;
  });
  return seeded;
}

}  // namespace pantrova::cloud::app
