/*
 * Keeps JSON records in a SQLite table and guards changes by version instead of by locks held
 * between requests. A record enters through insert at version 1; callers later read it with find
 * or select, change it and hand it to update. The version stands in the JSON and in a column, and
 * both must move together.
 */
#include "kernel/record_table.h"

#include "http/api_error.h"

namespace pantrova::cloud::kernel {

std::string RecordTable::schemaSql() const {
  return "CREATE TABLE " + table_ +
         " (id TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, record TEXT NOT NULL, version INTEGER NOT NULL);"
         "CREATE INDEX " + table_ + "_outlet ON " + table_ + " (outlet_id, id);";
}

std::optional<nlohmann::json> RecordTable::find(store::Transaction& tx, const std::string& outletId,
                                                const std::string& id) const {
  auto& query = tx.prepare("SELECT record FROM " + table_ + " WHERE id = ? AND outlet_id = ?");
  query.bind(1, std::string_view(id)).bind(2, std::string_view(outletId));
  if (!query.step()) return std::nullopt;
  return nlohmann::json::parse(query.text(0));
}

void RecordTable::insert(store::Transaction& tx, const std::string& outletId, nlohmann::json& record) const {
  record["version"] = 1;
  const std::string id = record.at("id").get<std::string>();
  // The text from dump() is a temporary that lives to the end of this statement, so run() stays in
  // the same chain.
  tx.prepare("INSERT INTO " + table_ + " (id, outlet_id, record, version) VALUES (?, ?, ?, 1)")
      .bind(1, std::string_view(id))
      .bind(2, std::string_view(outletId))
      .bind(3, std::string_view(record.dump()))
      .run();
}

void RecordTable::update(store::Transaction& tx, const std::string& outletId, nlohmann::json& record) const {
  // Must be the version the record was read with: read at 3, it is written as 4 only while the
  // column still holds 3.
  const std::int64_t version = record.at("version").get<std::int64_t>();
  record["version"] = version + 1;
  const std::string id = record.at("id").get<std::string>();
  tx.prepare("UPDATE " + table_ + " SET record = ?, version = ? WHERE id = ? AND outlet_id = ? AND version = ?")
      .bind(1, std::string_view(record.dump()))
      .bind(2, version + 1)
      .bind(3, std::string_view(id))
      .bind(4, std::string_view(outletId))
      .bind(5, version)
      .run();
  // An id unknown in this outlet ends here too. The caller's record already carries the raised
  // version.
  if (tx.changes() == 0) throw http::staleVersion();
}

std::vector<nlohmann::json> RecordTable::select(store::Transaction& tx, const std::string& outletId,
                                                std::string_view whereSql, const std::vector<std::string>& values,
                                                std::string_view orderSql, long long limit) const {
  std::string sql = "SELECT record FROM " + table_ + " WHERE outlet_id = ?";
  // Without the parentheses an OR in whereSql would reach other outlets' records.
  if (!whereSql.empty()) sql.append(" AND (").append(whereSql).append(")");
  sql.append(" ORDER BY ").append(orderSql).append(" LIMIT ?");
  auto& query = tx.prepare(sql);
  query.bind(1, std::string_view(outletId));
  int index = 2;
  for (const auto& value : values) query.bind(index++, std::string_view(value));
  // After the loop, index is 2 + values.size(), the LIMIT placeholder; SQLite reads -1 as no
  // limit.
  query.bind(index, static_cast<std::int64_t>(limit));
  std::vector<nlohmann::json> records;
  while (query.step()) records.push_back(nlohmann::json::parse(query.text(0)));
  return records;
}

}  // namespace pantrova::cloud::kernel
