#pragma once
// One SQLite connection with its statement cache; used by one thread at a time.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

#include "store/sqlite_statement.h"

namespace pantrova::cloud::store {

class Connection final : public Transaction {
 public:
  explicit Connection(const std::string& path);
  ~Connection() override;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Statement& prepare(std::string_view sql) override;
  std::int64_t changes() const override;
  void execute(const char* sql);  // plain SQL without values (BEGIN, COMMIT, schema)
  // Resets the statements of the ending transaction so none holds a snapshot.
  void releaseStatements();

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
  std::vector<SqliteStatement*> handedOut_;
};

}  // namespace pantrova::cloud::store
