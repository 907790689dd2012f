/*
 * Passes events between processes through a table: RelayingBus inserts rows, and the EventRelay
 * thread polls for them, deletes them and publishes them on its own bus in order of seq. The
 * database and the bus must outlive the thread, which stop() joins.
 */
#include "live/event_relay.h"

#include <iostream>
#include <vector>

namespace pantrova::cloud::live {
namespace {

struct Relayed {
  std::int64_t seq;
  std::string outletId;
  std::string type;
  nlohmann::json payload;
};

}  // namespace

std::string relayedEventTableSql() {
  return "CREATE TABLE live_relayed_events (seq INTEGER PRIMARY KEY AUTOINCREMENT, outlet_id TEXT NOT NULL,"
         " type TEXT NOT NULL, payload TEXT NOT NULL)";
}

void RelayingBus::publish(const std::string& outletId, const std::string& type, nlohmann::json payload) {
  db_.write([&](store::Transaction& tx) {
    tx.prepare("INSERT INTO live_relayed_events (outlet_id, type, payload) VALUES (?, ?, ?)")
        .bind(1, outletId)
        .bind(2, type)
        .bind(3, payload.dump())
        .run();
  });
}

void EventRelay::start() {
  // Clears old events before the thread exists, so none of them can be sent.
  db_.write([](store::Transaction& tx) { tx.prepare("DELETE FROM live_relayed_events").run(); });
  thread_ = std::thread([this] { run(); });
}

void EventRelay::stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, or the thread could miss the wake-up between its check and its sleep.
    // It is not reset, so a relay starts only once.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void EventRelay::run() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, kRelayInterval, [this] { return stopping_; })) {
    // Unlocked during the database work, so that stop() can set its flag meanwhile.
    lock.unlock();
    // An exception leaving the thread function would end the process; here the next look tries
    // again.
    try {
      sendStored();
    } catch (const std::exception& error) {
      std::cerr << "[live] relayed events not read: " << error.what() << "\n";
    }
    lock.lock();
  }
}

// Taken off the table before they are sent, so that each goes out once.
void EventRelay::sendStored() {
  bool waiting = false;
  db_.read([&](store::Transaction& tx) { waiting = tx.prepare("SELECT 1 FROM live_relayed_events LIMIT 1").step(); });
  if (!waiting) return;  // the usual case, without taking the write lock
  std::vector<Relayed> events;
  db_.write([&](store::Transaction& tx) {
    auto& select = tx.prepare("SELECT seq, outlet_id, type, payload FROM live_relayed_events ORDER BY seq LIMIT ?");
    select.bind(1, std::int64_t{kMaxRelayedPerLook});
    while (select.step()) {
      events.push_back({select.integer(0), select.text(1), select.text(2), nlohmann::json::parse(select.text(3))});
    }
    if (events.empty()) return;
    // Deletes up to the last seq read, not the whole table: of 700 rows, 500 go now and 200 stay
    // for the next look.
    tx.prepare("DELETE FROM live_relayed_events WHERE seq <= ?").bind(1, events.back().seq).run();
  });
  for (auto& event : events) bus_.publish(event.outletId, event.type, std::move(event.payload));
}

}  // namespace pantrova::cloud::live
