/*
 * Records working time as rows that are open while clock_out_at is NULL. Clocking in inserts such
 * a row and clocking out fills in its end, and both first look for the open row to decide whether
 * the step is allowed. Both must run in a write transaction, so that the look-up and the change
 * belong together.
 */
#include "staff/time_clock.h"

#include "http/api_error.h"
#include "kernel/record_id.h"

namespace pantrova::cloud::staff {
namespace {

using nlohmann::json;

// Falls back to "Staff" when the id has no row, so the answers and error messages still read as a
// sentence.
std::string nameOf(store::Transaction& tx, const std::string& userId) {
  auto& query = tx.prepare("SELECT name FROM auth_staff WHERE id = ?");
  query.bind(1, userId);
  return query.step() ? query.text(0) : std::string("Staff");
}

struct OpenEntry {
  std::string id;
  std::int64_t clockInAt;
};

std::optional<OpenEntry> openEntry(store::Transaction& tx, const std::string& outletId, const std::string& userId) {
  auto& query = tx.prepare(
      "SELECT id, clock_in_at FROM staff_time_entries WHERE outlet_id = ? AND user_id = ? AND clock_out_at IS NULL");
  query.bind(1, outletId).bind(2, userId);
  if (!query.step()) return std::nullopt;
  // The values are copied out because the cached statement is reset when the same SQL is prepared
  // again.
  return OpenEntry{query.text(0), query.integer(1)};
}

kernel::TimePoint fromMillis(std::int64_t millis) { return kernel::TimePoint(std::chrono::milliseconds(millis)); }

}  // namespace

json clockIn(store::Transaction& tx, const std::string& outletId, const std::string& userId, kernel::TimePoint now) {
  auto name = nameOf(tx, userId);
  // Looking first gives the caller a 409 with the earlier start time, where the insert alone would
  // end in a constraint error.
  if (auto open = openEntry(tx, outletId, userId)) {
    throw http::ApiError(409, "ALREADY_CLOCKED_IN", name + " is already clocked in since " +
                                                        kernel::isoTime(fromMillis(open->clockInAt)) + ".",
                         {{"clockInAt", kernel::isoTime(fromMillis(open->clockInAt))}});
  }
  tx.prepare("INSERT INTO staff_time_entries (id, outlet_id, user_id, clock_in_at) VALUES (?, ?, ?, ?)")
      .bind(1, kernel::newRecordId(now))
      .bind(2, outletId)
      .bind(3, userId)
      .bind(4, kernel::epochMillis(now))
      .run();
  return {{"userName", name}, {"clockInAt", kernel::isoTime(now)}, {"minutes", nullptr}};
}

json clockOut(store::Transaction& tx, const std::string& outletId, const std::string& userId, kernel::TimePoint now) {
  auto name = nameOf(tx, userId);
  auto open = openEntry(tx, outletId, userId);
  if (!open) throw http::ApiError(409, "NOT_CLOCKED_IN", name + " is not clocked in.");
  tx.prepare("UPDATE staff_time_entries SET clock_out_at = ? WHERE id = ?")
      .bind(1, kernel::epochMillis(now))
      .bind(2, open->id)
      .run();
  // Whole minutes, rounded down: 44 minutes 59 seconds is 2,699,000 ms, which gives 44.
  auto minutes = (kernel::epochMillis(now) - open->clockInAt) / 60000;
  return {{"userName", name}, {"clockOutAt", kernel::isoTime(now)}, {"minutes", minutes}};
}

}  // namespace pantrova::cloud::staff
