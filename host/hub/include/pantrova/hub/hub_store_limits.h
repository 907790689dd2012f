#pragma once
#include <chrono>
#include <cstddef>

// Every bound of the hub's store, change feed and state file, in one place.
namespace pantrova::hub::limits {

inline constexpr std::size_t kMaxOrders = 2000;           // a new order beyond: 507
inline constexpr std::size_t kMaxLinesPerOrder = 300;     // later lines are dropped
inline constexpr std::size_t kMaxKotsPerOrder = 100;      // later KOTs are dropped
inline constexpr std::size_t kMaxModifierIdsSeen = 30;    // elements looked at per line
inline constexpr std::size_t kMaxLogEntries = 5000;       // oldest entries are dropped
inline constexpr std::size_t kMaxResetIds = 2000;         // string ids taken per reset

inline constexpr std::chrono::seconds kMaxPollWait{30};
inline constexpr std::chrono::seconds kDefaultPollWait{25};

inline constexpr std::chrono::milliseconds kSaveInterval{250};
inline constexpr std::chrono::seconds kDeviceActiveFor{60};

}  // namespace pantrova::hub::limits
