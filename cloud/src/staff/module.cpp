/*
 * Offers clock-in and clock-out as two device-level POST routes that share one handler and differ
 * only in the step function passed in. The handler first turns the typed PIN into a user id, then
 * runs the step inside one write transaction. The module also brings the table those steps work
 * on.
 */
#include "staff/module.h"

#include "auth/pin_check.h"
#include "kernel/request_body.h"
#include "staff/time_clock.h"

namespace pantrova::cloud::staff {
namespace {

using TimeClockStep = nlohmann::json (*)(store::Transaction&, const std::string&, const std::string&,
                                         kernel::TimePoint);

// The staff member of the typed PIN clocks in or out; nobody is signed in.
kernel::Handler timeClockRoute(TimeClockStep step) {
  return [step](kernel::Call& call) {
    auto userId = auth::identifyOnDevice(call, auth::signInSecretFrom(kernel::RequestBody(call.request.body)));
    nlohmann::json answer;
    // A step that throws, such as on a second clock-in, rolls the transaction back and the error
    // passes on to the caller.
    call.services.db.write([&](store::Transaction& tx) { answer = step(tx, call.outletId, userId, call.now); });
    return http::Response::json(answer);
  };
}

// The partial unique index lets a person have many finished entries but at most one open entry per
// outlet.
const std::vector<store::Migration> kMigrations = {{"staff-001-time-entries", R"sql(
CREATE TABLE staff_time_entries (
  id TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, user_id TEXT NOT NULL,
  clock_in_at INTEGER NOT NULL, clock_out_at INTEGER);
CREATE UNIQUE INDEX staff_time_entries_open ON staff_time_entries(outlet_id, user_id) WHERE clock_out_at IS NULL;
)sql"}};

}  // namespace

kernel::Module module() {
  return {"staff", kMigrations, nullptr, [](kernel::Router& router, kernel::Services&) {
            router.add(http::Method::Post, "/staff/clock-in", kernel::Access::Device, timeClockRoute(clockIn));
            router.add(http::Method::Post, "/staff/clock-out", kernel::Access::Device, timeClockRoute(clockOut));
          }};
}

}  // namespace pantrova::cloud::staff
