#pragma once
// A table of versioned records of one outlet, each kept whole as its JSON
// (the wire form) beside its id, outlet and version. Filters read members with
// SQLite's json_extract; the SQL texts are constants of the calling code and
// every value is bound.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::kernel {

class RecordTable {
 public:
  explicit RecordTable(std::string table) : table_(std::move(table)) {}

  // The CREATE TABLE of a migration.
  std::string schemaSql() const;

  std::optional<nlohmann::json> find(store::Transaction& tx, const std::string& outletId,
                                     const std::string& id) const;
  // Stores a new record at version 1 (sets its `version`).
  void insert(store::Transaction& tx, const std::string& outletId, nlohmann::json& record) const;
  // Stores a changed record: its `version` must still be the stored one
  // (STALE_VERSION otherwise); it is bumped.
  void update(store::Transaction& tx, const std::string& outletId, nlohmann::json& record) const;

  // Records matching `whereSql` (a constant condition on `record`, with `?`
  // for each of `values`), in `orderSql` order (a constant), at most `limit`.
  std::vector<nlohmann::json> select(store::Transaction& tx, const std::string& outletId,
                                     std::string_view whereSql, const std::vector<std::string>& values,
                                     std::string_view orderSql = "id", long long limit = -1) const;

 private:
  std::string table_;
};

}  // namespace pantrova::cloud::kernel
