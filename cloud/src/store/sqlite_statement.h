#pragma once
// One sqlite3_stmt behind the Statement interface.
#include <sqlite3.h>

#include "store/database.h"

namespace pantrova::cloud::store {

class SqliteStatement final : public Statement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement() override;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void reset();  // ready to be handed out again: no row, no values bound

  Statement& bind(int index, std::int64_t value) override;
  Statement& bind(int index, std::string_view text) override;
  Statement& bindNull(int index) override;
  using Statement::bind;
  bool step() override;
  void run() override;
  std::int64_t integer(int column) const override;
  std::string text(int column) const override;
  bool isNull(int column) const override;

 private:
  void check(int rc, const char* what) const;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Throws StoreError (or ConstraintViolation) for a failed SQLite call.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc, const std::string& what);

}  // namespace pantrova::cloud::store
