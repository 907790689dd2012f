/*
 * Adds one process-wide offset, kept in system_clock ticks, to the wall clock.
 */
#include "kernel/service_clock.h"

#include <atomic>

namespace pantrova::cloud::kernel {
namespace {

using Clock = std::chrono::system_clock;

// Relaxed order is enough: no other data is published through this value.
std::atomic<Clock::duration::rep> offset{0};

}  // namespace

TimePoint serviceNow() { return Clock::now() + Clock::duration(offset.load(std::memory_order_relaxed)); }

void setServiceClockOffset(std::chrono::seconds by) {
  offset.store(std::chrono::duration_cast<Clock::duration>(by).count(), std::memory_order_relaxed);
}

}  // namespace pantrova::cloud::kernel
