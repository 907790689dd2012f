#pragma once
// One zone of the system's time-zone database, read from its TZif file
// (RFC 8536): the listed transitions, then the footer's rule after the last.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "posix_zone_rule.h"

namespace pantrova::engine::native {

class TzifZone {
 public:
  // None when the file is missing or not a TZif file of version 2 or later.
  static std::optional<TzifZone> read(const std::string& path);
  // Seconds to add to UTC at the instant (seconds since 1970).
  std::int64_t utcOffsetAt(std::int64_t epochSeconds) const;

 private:
  std::vector<std::int64_t> transitions_;       // instants, ascending
  std::vector<std::int32_t> offsetAfter_;       // one per transition
  std::int32_t offsetBeforeFirst_ = 0;          // the first local time type
  std::optional<PosixZoneRule> footer_;
};

}  // namespace pantrova::engine::native
