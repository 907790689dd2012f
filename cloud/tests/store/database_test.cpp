/*
 * Tests migrations, rollback and locking against real database files in a temporary folder. Two
 * migrations create one row, "kot"; increment() changes it inside a write transaction and
 * counter() reads it in a transaction of its own, so its value shows what was committed. The tests
 * with threads use atomic flags to hold a transaction open at a known point.
 */
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "store/database.h"

namespace pantrova::cloud::store {
namespace {

// Declared before the database in each test, so it is destroyed after it: the connection closes
// before its files are removed.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/cloud-store-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The order counts: the second entry needs the table that the first one creates.
const std::vector<Migration> kMigrations = {
    {"test-001", "CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)"},
    {"test-002", "INSERT INTO counters (name, value) VALUES ('kot', 0)"},
};

// Stays at -1 if the row is missing, which keeps "no row" apart from a count of 0.
std::int64_t counter(Database& db) {
  std::int64_t value = -1;
  db.read([&](Transaction& tx) {
    auto& row = tx.prepare("SELECT value FROM counters WHERE name = ?").bind(1, std::string_view("kot"));
    if (row.step()) value = row.integer(0);
  });
  return value;
}

void increment(Transaction& tx) {
  tx.prepare("UPDATE counters SET value = value + 1 WHERE name = ?").bind(1, std::string_view("kot")).run();
}

TEST(Database, MigrationsApplyOnceAcrossReopens) {
  TempFolder folder;
  openDatabase(folder.path(), kMigrations);
  // A second open must not insert the row again (the primary key would refuse it).
  auto db = openDatabase(folder.path(), kMigrations);
  EXPECT_EQ(counter(*db), 0);
  auto extended = kMigrations;
  extended.push_back({"test-003", "UPDATE counters SET value = 7"});
  // Only the added migration may run on this open. A value of 7 shows that it did.
  db = openDatabase(folder.path(), extended);
  EXPECT_EQ(counter(*db), 7);
}

TEST(Database, ExceptionRollsBackTheWholeTransaction) {
  TempFolder folder;
  auto db = openDatabase(folder.path(), kMigrations);
  EXPECT_THROW(db->write([](Transaction& tx) {
    increment(tx);
    throw std::runtime_error("handler failed");
  }),
               std::runtime_error);
  // The increment ran before the throw, so 0 means it was undone. The write after it shows that
  // the database is still usable.
  EXPECT_EQ(counter(*db), 0);
  db->write(increment);
  EXPECT_EQ(counter(*db), 1);
}

TEST(Database, ConstraintFailureIsItsOwnErrorAndLeavesNothing) {
  TempFolder folder;
  auto db = openDatabase(folder.path(), kMigrations);
  EXPECT_THROW(db->write([](Transaction& tx) {
    increment(tx);
    // The row exists already, so the primary key refuses it. The increment before it was valid,
    // yet has to disappear with it.
    tx.prepare("INSERT INTO counters (name, value) VALUES (?, 1)").bind(1, std::string_view("kot")).run();
  }),
               ConstraintViolation);
  EXPECT_EQ(counter(*db), 0);
}

TEST(Database, ConcurrentWritersAllLand) {
  TempFolder folder;
  auto db = openDatabase(folder.path(), kMigrations);
  constexpr int kThreads = 8, kWritesEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kWritesEach; ++i) {
        db->write([](Transaction& tx) {
          // Read-modify-write: lost updates would show if writes overlapped.
          auto& read = tx.prepare("SELECT value FROM counters WHERE name = 'kot'");
          read.step();
          std::int64_t value = read.integer(0);
          tx.prepare("UPDATE counters SET value = ? WHERE name = 'kot'").bind(1, value + 1).run();
        });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // 8 threads with 50 writes each make 400; a single lost update would leave less.
  EXPECT_EQ(counter(*db), kThreads * kWritesEach);
}

TEST(Database, WriterOfAnotherConnectionWaitsInsteadOfFailing) {
  TempFolder folder;
  auto first = openDatabase(folder.path(), kMigrations);
  auto second = openDatabase(folder.path(), kMigrations);  // as another process would
  // "holding" keeps the second writer from starting until the first is inside its transaction;
  // "release" lets that one finish.
  std::atomic<bool> holding{false}, release{false};
  std::thread holder([&] {
    first->write([&](Transaction& tx) {
      increment(tx);
      holding = true;
      while (!release) std::this_thread::yield();
    });
  });
  while (!holding) std::this_thread::yield();
  std::thread waiter([&] { second->write(increment); });
  // Has to come before the joins: the holder spins until it is set, so joining first would never
  // return.
  release = true;
  holder.join();
  waiter.join();
  EXPECT_EQ(counter(*second), 2);
}

TEST(Database, ReadSeesACommittedSnapshotOnly) {
  TempFolder folder;
  auto db = openDatabase(folder.path(), kMigrations);
  std::atomic<bool> written{false}, checked{false};
  std::int64_t seenDuringWrite = -1;
  std::thread writer([&] {
    db->write([&](Transaction& tx) {
      increment(tx);
      written = true;
      while (!checked) std::this_thread::yield();
    });
  });
  while (!written) std::this_thread::yield();
  // The writer is parked with an uncommitted 1, so the read has to give 0. It must not wait for
  // the writer either, since the writer ends only after the flag below is set.
  seenDuringWrite = counter(*db);
  checked = true;
  writer.join();
  EXPECT_EQ(seenDuringWrite, 0);
  EXPECT_EQ(counter(*db), 1);
}

}  // namespace
}  // namespace pantrova::cloud::store
