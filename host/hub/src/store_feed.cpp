/*
 * Serves the change feed and the full snapshot as JSON text. A follower asks for the changes after
 * the number it knows; changePage holds the request until the number moves or the wait runs out.
 * Both replies gather their data under the lock and build the text after releasing it.
 */
#include <algorithm>
#include <limits>

#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/hub_store_limits.h"
#include "records_text.h"

namespace pantrova::hub {
namespace {

// Decimal digits only; a value beyond 64 bits saturates.
std::optional<std::uint64_t> unsignedQuery(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  std::uint64_t value = 0;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  for (char c : *text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The test comes before the multiplication, so nothing wraps. At 1844674407370955161 a digit 5
    // still gives exactly kMax, while a 6 saturates; once there, the value stays at kMax.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return value;
}

std::chrono::seconds pollWait(std::optional<std::string_view> wait) {
  const auto seconds = unsignedQuery(wait);
  if (!seconds) return limits::kDefaultPollWait;
  // The cap is applied while the value is still unsigned, so a huge wait cannot turn negative in
  // the cast.
  return std::chrono::seconds(std::min<std::uint64_t>(*seconds, limits::kMaxPollWait.count()));
}

struct ChangePage {
  std::uint64_t seq = 0;
  bool reload = false;
  std::vector<HubChangePtr> changes;
};

}  // namespace

HubReply HubStore::changePage(std::optional<std::string_view> afterText, std::optional<std::string_view> waitText) {
  const std::uint64_t after = unsignedQuery(afterText).value_or(0);
  const auto deadline = clock_.monotonic() + pollWait(waitText);
  ChangePage page;
  {
    std::unique_lock lock(mutex_);
    // A wake-up does not prove a change, so the number is checked again each time. wait_for
    // releases the mutex meanwhile, which lets mutations in.
    while (state_.seq == after) {
      const auto now = clock_.monotonic();
      if (now >= deadline) break;
      ++waitingPolls_;
      changed_.wait_for(lock, deadline - now);
      --waitingPolls_;
    }
    page.seq = state_.seq;
    const std::uint64_t first = state_.log.empty() ? state_.seq + 1 : state_.log.front()->seq;
    // Reload is set when the changes cannot bridge the gap. If the oldest entry is 11, after=10
    // can continue but after=9 lacks number 10. A follower ahead of the hub, say at 12 with the
    // hub at 3, must reload too.
    page.reload = page.seq < after || (first > 0 && after < first - 1);
    // The log is in seq order, so the walk from its newest end stops at the first entry seen.
    if (!page.reload) page.changes = state_.log.newest([&](const HubChangePtr& c) { return c->seq > after; });
  }
  std::string out = "{\"seq\":" + std::to_string(page.seq) + ",\"reload\":" + (page.reload ? "true" : "false") +
                    ",\"changes\":";
  internal::appendChanges(out, page.changes);
  out += '}';
  return HubReply::body(std::move(out));
}

std::size_t HubStore::waitingPolls() const {
  std::lock_guard lock(mutex_);
  return waitingPolls_;
}

HubReply HubStore::snapshot() const {
  // Orders, tickets and seq come from one locked copy, so a follower can go on from that seq
  // without missing a change.
  const HubStateCopy copy = this->copy();
  std::string out = "{\"outletId\":" + compactJson(copy.outletId) + ",\"seq\":" + std::to_string(copy.seq) + ",\"orders\":";
  internal::appendArray(out, copy.orders);
  out += ",\"tickets\":";
  internal::appendArray(out, copy.tickets);
  out += '}';
  return HubReply::body(std::move(out));
}

}  // namespace pantrova::hub
