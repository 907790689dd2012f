#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pantrova/hub/hub_record_shelf.h"

namespace pantrova::hub {

using Json = nlohmann::json;

// Stored records are immutable and shared: the order map, the log, answers and
// the saver all point at the same compact JSON text, so copying the state for a
// save only copies pointers.
using SharedText = std::shared_ptr<const std::string>;

// A KOT of a stored order as far as numbering needs it: id → number.
struct HubKotNumber {
  std::string kotId;
  Json number;  // whatever the order holds (a string unless the file said otherwise)
};

// An order as the hub holds it (its members are built by cleaning the device's
// body, or taken as they stand from the state file). `json` is the whole order;
// the other fields are the facts the store decides on, read from it once.
struct HubOrder {
  std::string id;  // the key it is stored under
  SharedText json;
  std::optional<std::uint64_t> version;  // only when a non-negative integer
  std::optional<std::string> tableId;    // only when a string
  bool open = false;                     // `status` is "OPEN"
  Json tableCode;                        // null when missing
  std::vector<HubKotNumber> kots;
};

// A kitchen ticket: one per KOT and station, made by the hub.
struct HubTicket {
  std::string id;  // the key it is stored under
  SharedText json;
  std::optional<std::string> orderId;
  bool served = false;  // `status` is "SERVED"
  Json tableCode;       // null when missing
  std::vector<std::string> itemLineIds;  // the string `lineId`s of its items
};

// One entry of the change log: {seq, at, kind, data}, written with its members
// in the order a JSON writer sorts them, so a loaded entry is written back the
// same. `data` shares the text of the order or ticket it copies. An entry read
// back from the state file is kept whole in `data`, with no head or tail.
struct HubChange {
  std::uint64_t seq = 0;
  std::string head;  // {"at":…,"data":
  SharedText data;
  std::string tail;  // ,"kind":…,"seq":…}
};

using HubOrderPtr = std::shared_ptr<const HubOrder>;
using HubTicketPtr = std::shared_ptr<const HubTicket>;
using HubChangePtr = std::shared_ptr<const HubChange>;

// Peer address (text) → monotonic time of its last verified request.
using HubDeviceTable = std::map<std::string, std::chrono::steady_clock::time_point>;

// The whole state of the hub. Ids compare as bytes (std::string's order).
struct HubState {
  std::string outletId;
  std::string lanKey;
  std::uint64_t seq = 0;
  std::uint64_t kotNo = 0;
  RecordShelf<HubOrder> orders;
  RecordShelf<HubTicket> tickets;
  ChunkedLog<HubChangePtr> log;  // oldest first
  HubDeviceTable devices;        // never saved
  bool dirty = false;
};

// Record makers: read the facts from a JSON value and keep its compact text.
[[nodiscard]] HubOrderPtr makeHubOrder(std::string id, const Json& value);
[[nodiscard]] HubTicketPtr makeHubTicket(std::string id, const Json& value);
[[nodiscard]] HubChangePtr makeHubChange(std::uint64_t seq, const std::string& at, const char* kind,
                                         SharedText data);
[[nodiscard]] HubChangePtr loadedHubChange(const Json& entry);

// Compact JSON as every answer and the state file write it (invalid UTF-8 replaced).
[[nodiscard]] std::string compactJson(const Json& value);

}  // namespace pantrova::hub
