/*
 * Keeps one row per outlet, counter name and scope, and hands out numbers by raising that row and
 * reading it back. Both statements run on the caller's transaction, so the number is kept or given
 * up together with the record that uses it.
 */
#include "orders/counters.h"

namespace pantrova::cloud::orders {

const char* const kCountersSchemaSql =
    "CREATE TABLE order_counters ("
    "  outlet_id TEXT NOT NULL, name TEXT NOT NULL, scope TEXT NOT NULL, value INTEGER NOT NULL,"
    "  PRIMARY KEY (outlet_id, name, scope));";

long long nextNumber(store::Transaction& tx, const std::string& outletId, Counter counter,
                     const std::string& businessDate) {
  const char* name = counter == Counter::Order ? "order" : counter == Counter::Kot ? "kot" : "token";
  // Order numbers run on across days; the others start again each business day.
  const std::string scope = counter == Counter::Order ? "" : businessDate;
  tx.prepare(
        "INSERT INTO order_counters (outlet_id, name, scope, value) VALUES (?, ?, ?, 1) "
        "ON CONFLICT (outlet_id, name, scope) DO UPDATE SET value = value + 1")
      .bind(1, std::string_view(outletId))
      .bind(2, std::string_view(name))
      .bind(3, std::string_view(scope))
      .run();
  auto& read = tx.prepare("SELECT value FROM order_counters WHERE outlet_id = ? AND name = ? AND scope = ?");
  read.bind(1, std::string_view(outletId)).bind(2, std::string_view(name)).bind(3, std::string_view(scope));
  // The upsert just before has left exactly one row for this key, so the result of the step needs
  // no check.
  read.step();
  return read.integer(0);
}

}  // namespace pantrova::cloud::orders
