/*
 * Stands between the callers that publish events and the sockets, and adds the table events that
 * only the passing of time brings about. `start` and `publish` fill `watched_` and `toLook_`; the
 * thread in `run` collects the due tables, reads them from the database and compares the result
 * with what was last shown. `mutex_` guards that shared state but is let go during the database
 * read, so a publish need not wait for it. The generation of each table tells afterwards whether
 * the result still counts.
 */
#include "floor/food_delay_watch.h"

#include <iostream>

#include "http/api_error.h"
#include "order_records/table_status.h"

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;

// A delayed table still counts as running: it stays watched, so its return to RUNNING can be
// announced too.
bool isRunning(const std::string& status) { return status == "RUNNING" || status == "FOOD_DELAYED"; }

}  // namespace

void FoodDelayWatch::start(kernel::Services& services) {
  services_ = &services;
  services.db.read([&](store::Transaction& tx) {
    auto& select = tx.prepare("SELECT outlet_id, table_id FROM floor_tables WHERE status = 'RUNNING'");
    std::lock_guard lock(mutex_);
    while (select.step()) {
      const Table table{select.text(0), select.text(1)};
      // Makes an entry with nothing shown yet, so the first look records the table's state without
      // sending an event.
      watched_[table];
      toLook_.insert(table);
    }
  });
  // Started last, because `run` uses `services_` and the tables loaded above.
  thread_ = std::thread([this] { run(); });
}

void FoodDelayWatch::stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock: otherwise the thread could test the flag, miss the notify and then sleep
    // on. The lock is released before the join, as `run` needs it to finish.
    stopping_ = true;
  }
  wake_.notify_all();
  // A watch that was never started, or was already stopped before its destructor runs, has nothing
  // to join.
  if (thread_.joinable()) thread_.join();
}

void FoodDelayWatch::publish(const std::string& outletId, const std::string& type, json payload) {
  if (type != "table.updated" || !payload.is_object()) {
    sockets_.publish(outletId, type, std::move(payload));
    return;
  }
  // The id and status are copied out first, because the payload is moved away when it is sent.
  const Table table{outletId, payload.value("id", std::string())};
  const std::string status = payload.value("status", std::string());
  std::lock_guard lock(mutex_);
  sockets_.publish(outletId, type, std::move(payload));
  // A table that stops running needs no more looks. If one is under way, `take` finds no entry and
  // drops its result.
  if (!isRunning(status)) {
    watched_.erase(table);
    return;
  }
  // A KOT may have been fired: its table is looked at afresh.
  Watched& watched = watched_[table];
  watched.shownDelayed = status == "FOOD_DELAYED";
  // Makes a look already under way stale: if it began at generation 4 and this event makes it 5,
  // `take` skips its result and `toLook_` brings a new one.
  ++watched.generation;
  toLook_.insert(table);
  wake_.notify_one();
}

void FoodDelayWatch::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const kernel::TimePoint now = services_->now();
    std::vector<Seen> seen = due(now);
    if (!seen.empty()) {
      lock.unlock();
      look(seen);
      lock.lock();
      take(seen, services_->now());
      // Goes round again instead of sleeping, since an event may have arrived while the lock was
      // released and its notify would have found nobody waiting.
      continue;
    }
    // Nothing is due here, so each limit is now or later and the wait is at least 1 ms; a limit 3
    // s away gives 3001 ms. Without any limit the thread sleeps until it is notified. An early
    // wake only repeats the loop.
    std::optional<kernel::TimePoint> nearest;
    for (const auto& [table, watched] : watched_) {
      if (watched.kotLimitAt && (!nearest || *watched.kotLimitAt < *nearest)) nearest = watched.kotLimitAt;
    }
    // Late only once past the limit, so the wake is a little after it.
    if (nearest) wake_.wait_for(lock, *nearest - now + std::chrono::milliseconds(1));
    else wake_.wait(lock);
  }
}

// Tables an event asked about, and those whose KOT limit has passed.
std::vector<FoodDelayWatch::Seen> FoodDelayWatch::due(kernel::TimePoint now) {
  // A limit equal to `now` is not yet due. The result follows the order of `watched_`, by outlet
  // and then table, which `look` needs for its grouping.
  std::vector<Seen> seen;
  for (auto& [table, watched] : watched_) {
    if (toLook_.count(table) || (watched.kotLimitAt && *watched.kotLimitAt < now)) {
      seen.push_back({table, watched.generation, false, std::nullopt, std::nullopt});
    }
  }
  toLook_.clear();
  return seen;
}

// Runs without the lock and touches only its own list. Neighbours of the same outlet share one
// call and one read transaction: A/1, A/2, B/1 make two. The list must therefore arrive sorted by
// outlet.
void FoodDelayWatch::look(std::vector<Seen>& tables) {
  const http::Request request;
  for (auto outletBegin = tables.begin(); outletBegin != tables.end();) {
    auto outletEnd = outletBegin;
    while (outletEnd != tables.end() && outletEnd->table.outletId == outletBegin->table.outletId) ++outletEnd;
    kernel::Call call{request, "food-delay", std::nullopt, std::nullopt, outletBegin->table.outletId, *services_,
                      services_->now(), {}};
    try {
      services_->db.read([&](store::Transaction& tx) {
        for (auto seen = outletBegin; seen != outletEnd; ++seen) {
          // Caught for each table, so that one missing table does not cost the others of the
          // outlet their look.
          try {
            TableState state = tableState(call, tx, seen->table.tableId);
            seen->record = std::move(state.record);
            seen->kotLimitAt = state.kotLimitAt;
          } catch (const http::ApiError&) {
            seen->record.reset();  // the table or its outlet is gone
          }
        }
      });
    } catch (const std::exception& error) {
      std::cerr << "[floor] food delays not looked at: " << error.what() << "\n";
      // The whole outlet is marked, including tables read before the error; `take` then ignores
      // their records.
      for (auto seen = outletBegin; seen != outletEnd; ++seen) seen->failed = true;
    }
    outletBegin = outletEnd;
  }
}

// The caller holds `mutex_`, so comparing, sending and remembering are one step against `publish`.
void FoodDelayWatch::take(const std::vector<Seen>& seen, kernel::TimePoint now) {
  for (const auto& s : seen) {
    const auto found = watched_.find(s.table);
    // Gone from the watch, or changed since the look: a newer look is due.
    if (found == watched_.end() || found->second.generation != s.generation) continue;
    Watched& watched = found->second;
    if (s.failed) {
      // The retry time takes the place of the KOT limit, so `run` wakes for it and `due` picks the
      // table up like any other.
      watched.kotLimitAt = now + kFoodDelayRetry;
      continue;
    }
    const std::string status = s.record ? s.record->value("status", std::string()) : "";
    if (!isRunning(status)) {
      watched_.erase(found);  // the call that changed it announced it
      continue;
    }
    const bool delayed = status == "FOOD_DELAYED";
    // Last shown false and now FOOD_DELAYED sends the record; the next look finds true on both
    // sides and sends nothing. On the first look there is nothing to compare with, so nothing is
    // sent.
    if (watched.shownDelayed && *watched.shownDelayed != delayed) sockets_.publish(s.table.outletId, "table.updated", *s.record);
    watched.shownDelayed = delayed;
    watched.kotLimitAt = s.kotLimitAt;
  }
}

}  // namespace pantrova::cloud::floor
