#pragma once
// SQLite in WAL mode: one connection per thread, prepared statements only,
// one transaction per changing call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pantrova::cloud::store {

// A prepared statement of one connection; values bound by position (1-based).
// Obtained from Transaction::prepare, reset and unbound when handed out again.
class Statement {
 public:
  virtual ~Statement() = default;
  virtual Statement& bind(int index, std::int64_t value) = 0;
  virtual Statement& bind(int index, std::string_view text) = 0;
  virtual Statement& bindNull(int index) = 0;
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
