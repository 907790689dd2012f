// Database over a pool of connections: a thread takes a free connection for
// one transaction, so no connection is ever used by two threads at once.
#include <mutex>
#include <vector>

#include "store/connection.h"

namespace pantrova::cloud::store {
namespace {

// Connections are opened on demand and kept: take() hands out an idle one or opens another, and
// give() puts it back, so the pool grows to the largest number of transactions that ran at once.
// writeMutex_ is held for a whole write, poolMutex_ only while idle_ is touched.
class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}

  void read(const std::function<void(Transaction&)>& work) override {
    Lease lease(*this);
    run(*lease.connection, "BEGIN", work);
  }

  // `work` must not call write() again on this database, because writeMutex_ is not recursive. The
  // lock comes before the lease, so the connection is back in the pool before the next writer
  // enters.
  void write(const std::function<void(Transaction&)>& work) override {
    // SQLite allows one writer; queueing here spares the busy-wait.
    std::lock_guard writer(writeMutex_);
    Lease lease(*this);
    run(*lease.connection, "BEGIN IMMEDIATE", work);
  }

  void migrate(const std::vector<Migration>& migrations) {
    write([](Transaction& tx) {
      // The cast holds because run() passes a Connection as the transaction; Transaction itself
      // has no execute().
      static_cast<Connection&>(tx).execute(
          "CREATE TABLE IF NOT EXISTS schema_migrations (id TEXT PRIMARY KEY, applied_at TEXT NOT NULL "
          "DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')))");
    });
    for (const auto& migration : migrations) {
      // Check, SQL and id share one transaction, so a migration that fails records no id and is
      // tried again at the next start.
      write([&](Transaction& tx) {
        auto& applied = tx.prepare("SELECT 1 FROM schema_migrations WHERE id = ?");
        applied.bind(1, std::string_view(migration.id));
        if (applied.step()) return;
        static_cast<Connection&>(tx).execute(migration.sql.c_str());
        tx.prepare("INSERT INTO schema_migrations (id) VALUES (?)").bind(1, std::string_view(migration.id)).run();
      });
    }
  }

 private:
  struct Lease {
    explicit Lease(SqliteDatabase& owner) : owner(owner), connection(owner.take()) {}
    ~Lease() { owner.give(std::move(connection)); }
    SqliteDatabase& owner;
    std::unique_ptr<Connection> connection;
  };

  std::unique_ptr<Connection> take() {
    {
      std::lock_guard lock(poolMutex_);
      if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
      }
    }
    return std::make_unique<Connection>(path_);
  }

  void give(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(connection));
  }

  static void run(Connection& connection, const char* begin, const std::function<void(Transaction&)>& work) {
    // Outside the try: when BEGIN fails there is no transaction to roll back.
    connection.execute(begin);
    try {
      work(connection);
      // Must precede COMMIT, and ROLLBACK below, so that no statement still holds a row of the
      // ending transaction.
      connection.releaseStatements();
      connection.execute("COMMIT");
    } catch (...) {
      connection.releaseStatements();
      try {
        connection.execute("ROLLBACK");
      } catch (...) {
        // The failed statement may already have ended the transaction.
      }
      throw;
    }
  }

  std::string path_;
  std::mutex writeMutex_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace

std::unique_ptr<Database> openDatabase(const std::filesystem::path& dataDir,
                                       const std::vector<Migration>& migrations) {
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  auto database = std::make_unique<SqliteDatabase>((dataDir / "cloud.sqlite").string());
  database->migrate(migrations);
  return database;
}

}  // namespace pantrova::cloud::store
