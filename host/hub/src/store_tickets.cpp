/*
 * Derives tickets from an order's lines and keeps them in step with later edits of that order. An
 * order put first cuts tickets for its new KOTs, then runs the follow-up over the order's tickets,
 * including those just cut. Both steps build a fresh record and hand the same JSON to the book and
 * to the change log, so the feed shows what is stored.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records_json.h"
#include "store_ops.h"

namespace pantrova::hub::internal {
namespace {

struct StationGroup {
  std::string station;  // empty: the line has no station
  // Points into the order's `lines`, so the order must stay alive and unchanged while the group is
  // in use.
  std::vector<const Json*> lines;
};

// The KOT's live lines grouped by station, groups in the order of their first line.
std::vector<StationGroup> linesByStation(const Json& order, const std::string& kotId) {
  std::vector<StationGroup> groups;
  for (const Json& line : order["lines"]) {
    // A line without a kotId matches no KOT. If every line of a KOT is cancelled there is no
    // group, and so no ticket.
    if (stringMember(line, "kotId") != kotId || line["cancelled"] == true) continue;
    const std::string station = stringMember(line, "stationId").value_or("");
    // A linear search keeps the first-seen order: lines for grill, bar, grill give grill with two
    // lines, then bar with one.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const StationGroup& g) { return g.station == station; });
    if (group == groups.end()) group = groups.insert(groups.end(), StationGroup{station, {}});
    group->lines.push_back(&line);
  }
  return groups;
}

Json ticketItem(const Json& line) {
  return {{"lineId", line["id"]},     {"name", line["name"]},         {"regionalName", line["regionalName"]},
          {"quantity", line["quantity"]}, {"modifiers", line["modifiers"]}, {"note", line["note"]},
          {"course", line["course"]}};
}

// The id follows from KOT and station: "kot-1" at "grill" gives "kot-1_grill", and without a
// station "kot-1_main" with a null stationId.
Json newTicket(const Json& order, const Json& kot, const StationGroup& group, const std::string& now) {
  const std::string kotId = kot["id"].get<std::string>();
  Json items = Json::array();
  for (const Json* line : group.lines) items.push_back(ticketItem(*line));
  return {
      {"id", kotId + "_" + (group.station.empty() ? std::string("main") : group.station)},
      {"orderId", order["id"]},
      {"kotId", kotId},
      {"kotNumber", kot["number"]},
      {"stationId", group.station.empty() ? Json() : Json(group.station)},
      {"orderType", order["orderType"]},
      {"tableCode", order["tableCode"]},
      {"captainName", order["captainName"]},
      {"items", std::move(items)},
      {"status", "NEW"},
      {"createdAt", kot["createdAt"]},
      {"updatedAt", now},
  };
}

std::set<std::string> cancelledLineIds(const Json& order) {
  std::set<std::string> ids;
  for (const Json& line : order["lines"]) {
    if (line["cancelled"] == true) ids.insert(line["id"].get<std::string>());
  }
  return ids;
}

// The ticket without the cancelled items, on the order's table; SERVED when nothing is left.
Json followedTicket(const HubTicket& ticket, const std::set<std::string>& cancelled, const Json& order,
                    const std::string& now) {
  Json copy = Json::parse(*ticket.json);
  Json remaining = Json::array();
  if (const Json* items = member(copy, "items"); items != nullptr && items->is_array()) {
    for (const Json& item : *items) {
      const auto lineId = stringMember(item, "lineId");
      // An item without a lineId cannot be matched to a cancelled line, so it stays.
      if (!lineId || cancelled.count(*lineId) == 0) remaining.push_back(item);
    }
  }
  // Has to come before the move below, which takes the contents of `remaining`.
  if (remaining.empty()) copy["status"] = "SERVED";
  copy["items"] = std::move(remaining);
  copy["tableCode"] = order["tableCode"];
  copy["updatedAt"] = now;
  return copy;
}

}  // namespace

void cutTickets(StoreBook& book, const Json& order, const std::vector<const Json*>& newKots) {
  for (const Json* kot : newKots) {
    for (const StationGroup& group : linesByStation(order, (*kot)["id"].get<std::string>())) {
      Json ticket = newTicket(order, *kot, group, book.now.text);
      HubTicketPtr kept = makeHubTicket(ticket["id"].get<std::string>(), ticket);
      book.storeTicket(kept);
      book.appendChange("ticket", kept->json);
    }
  }
}

void followCancellations(StoreBook& book, const Json& order) {
  const std::set<std::string> cancelled = cancelledLineIds(order);
  const Json& tableCode = order["tableCode"];
  std::vector<HubTicketPtr> changed;
  for (const HubTicketPtr& ticket : book.ticketsOf(order["id"].get<std::string>())) {
    // A served ticket keeps its items and its old table code.
    if (ticket->served) continue;
    const bool losesItems = std::any_of(ticket->itemLineIds.begin(), ticket->itemLineIds.end(),
                                        [&](const std::string& id) { return cancelled.count(id) != 0; });
    // An untouched ticket gets no new updatedAt and no entry in the change log.
    if (!losesItems && ticket->tableCode == tableCode) continue;
    changed.push_back(makeHubTicket(ticket->id, followedTicket(*ticket, cancelled, order, book.now.text)));
  }
  for (HubTicketPtr& ticket : changed) {
    // Logged first, because the next line gives the pointer away.
    book.appendChange("ticket", ticket->json);
    book.storeTicket(std::move(ticket));
  }
}

}  // namespace pantrova::hub::internal
