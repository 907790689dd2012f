/*
 * Owns one SQLite connection and its prepared statements, cached by SQL text. Statements handed
 * out by prepare are noted, so that releaseStatements can reset them together.
 */
#include "store/connection.h"

#include "store/limits.h"

namespace pantrova::cloud::store {

Connection::Connection(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
  // once.
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle that holds the message, so it is read before the
    // close.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    throw StoreError("[store] cannot open " + path + ": " + message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  execute("PRAGMA journal_mode=WAL");
  execute("PRAGMA synchronous=NORMAL");
  execute("PRAGMA foreign_keys=ON");
}

Connection::~Connection() {
  // Statements go first, because sqlite3_close refuses to close while unfinalized ones remain.
  statements_.clear();
  sqlite3_close(db_);
}

Statement& Connection::prepare(std::string_view sql) {
  std::string key(sql);
  auto found = statements_.find(key);
  if (found == statements_.end()) {
    found = statements_.emplace(key, std::make_unique<SqliteStatement>(db_, sql)).first;
  } else {
    // The same text gives the same object, so preparing it again ends a row loop still running on
    // it.
    found->second->reset();
  }
  handedOut_.push_back(found->second.get());
  return *found->second;
}

void Connection::releaseStatements() {
  for (auto* statement : handedOut_) statement->reset();
  handedOut_.clear();
}

std::int64_t Connection::changes() const { return sqlite3_changes64(db_); }

void Connection::execute(const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    // The low byte is the primary code: a unique violation, 2067, becomes 19, SQLITE_CONSTRAINT.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) throw ConstraintViolation("[store] " + message);
    throw StoreError("[store] " + std::string(sql).substr(0, 60) + ": " + message);
  }
}

}  // namespace pantrova::cloud::store
