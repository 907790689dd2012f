// Price schedules: when a schedule is active, and whose discount applies.
#include <algorithm>

#include "pricing_internal.h"

namespace pantrova::engine {
namespace {

// No scope covers every item and channel. Within a scope an empty list sets no limit, but the
// channel test and the item test must both pass.
bool scopeMatches(const std::optional<ScheduleScope>& scope, const MenuItem& item,
                  const std::string& channel) {
  if (!scope) return true;
  if (!scope->channels.empty() && !internal::listHolds(scope->channels, channel)) return false;
  if (scope->categoryIds.empty() && scope->itemIds.empty()) return true;
  // Either list is enough: an item in a listed category matches even when its own id is not
  // listed.
  return internal::listHolds(scope->categoryIds, item.categoryId) ||
         internal::listHolds(scope->itemIds, item.id);
}

}  // namespace

namespace internal {

// A switched-off schedule returns before its times are parsed. Otherwise both times are parsed
// before the day is looked at, so a malformed time throws even on a day that is not listed.
bool scheduleActive(const Schedule& schedule, OutletClock clock) {
  if (!schedule.isActive) return false;
  const int start = parseTimeOfDay(schedule.startTime);
  const int end = parseTimeOfDay(schedule.endTime);
  const auto& days = schedule.daysOfWeek;
  const auto listed = [&days](int day) { return std::find(days.begin(), days.end(), day) != days.end(); };
  return windowContains(listed, start, end, clock);
}

// The result points into the caller's schedules, which must outlive it and stay where they are.
ActiveSchedules activeSchedules(std::span<const Schedule> schedules, OutletClock clock) {
  ActiveSchedules active;
  for (const auto& schedule : schedules) {
    if (scheduleActive(schedule, clock)) active.push_back(&schedule);
  }
  return active;
}

// Returns null when no active schedule gives a positive discount on this item.
const Schedule* bestScheduleDiscount(const ActiveSchedules& active, const MenuItem& item,
                                     const std::string& channel) {
  const Schedule* best = nullptr;
  for (const Schedule* schedule : active) {
    if (schedule->discountPct.count() <= 0 || !scopeMatches(schedule->appliesTo, item, channel)) continue;
    // Strictly greater, so of two equal discounts the earlier in the list wins.
    if (!best || schedule->discountPct > best->discountPct) best = schedule;
  }
  return best;
}

}  // namespace internal

Result<bool> isScheduleActive(const Schedule& schedule, OutletClock clock) {
  return guarded([&] { return internal::scheduleActive(schedule, clock); });
}

}  // namespace pantrova::engine
