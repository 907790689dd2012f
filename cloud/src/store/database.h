#pragma once
// SQLite in WAL mode: one connection per thread, prepared statements only,
// one transaction per changing call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pantrova::cloud::store {

// A failed SQLite call; the message names the statement, never its values.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A UNIQUE, FOREIGN KEY or CHECK constraint refused the change.
class ConstraintViolation : public StoreError {
 public:
  using StoreError::StoreError;
};

// A prepared statement of one connection; values bound by position (1-based).
// Obtained from Transaction::prepare, reset and unbound when handed out again.
class Statement {
 public:
  virtual ~Statement() = default;
  virtual Statement& bind(int index, std::int64_t value) = 0;
  virtual Statement& bind(int index, std::string_view text) = 0;
  virtual Statement& bindNull(int index) = 0;
  Statement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, long long value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, const std::optional<std::string>& text) {
    return text ? bind(index, std::string_view(*text)) : bindNull(index);
  }
  virtual bool step() = 0;  // true while a row is ready
  virtual void run() = 0;   // steps to the end (a changing statement)
  virtual std::int64_t integer(int column) const = 0;  // 0-based columns
  virtual std::string text(int column) const = 0;
  virtual bool isNull(int column) const = 0;
};

class Transaction {
 public:
  virtual ~Transaction() = default;
  virtual Statement& prepare(std::string_view sql) = 0;  // cached per connection
  virtual std::int64_t changes() const = 0;              // rows changed by the last statement
};

// Applied once each, in the given order, recorded by id.
struct Migration {
  std::string id;
  std::string sql;
};

class Database {
 public:
  virtual ~Database() = default;
  // A consistent snapshot; no write lock.
  virtual void read(const std::function<void(Transaction&)>& work) = 0;
  // BEGIN IMMEDIATE … COMMIT; an exception rolls back and is rethrown.
  virtual void write(const std::function<void(Transaction&)>& work) = 0;
};

// Opens (creating when missing) DIR/cloud.sqlite and applies the migrations.
std::unique_ptr<Database> openDatabase(const std::filesystem::path& dataDir,
                                       const std::vector<Migration>& migrations);

}  // namespace pantrova::cloud::store
