/*
 * Builds an order's KOTs as records inside the order document and keeps the items in step with
 * them. Firing picks the waiting items, stamps them with the new KOT's id and stores copies of
 * them on the ticket; a cancellation slip is a ticket of another kind that leaves the order's
 * status alone. Both draw their number from the same counter and announce the ticket as an event.
 * The order is changed in memory, so a new KOT has to be on the order before its print jobs can be
 * looked up by id.
 */
#include "orders/kitchen.h"

#include "http/api_error.h"
#include "kernel/record_id.h"
#include "kernel/record_statuses.h"
#include "kernel/time_text.h"
#include "order_records/latest_events.h"
#include "order_records/outlet_facts.h"
#include "orders/counters.h"
#include "printing/print_jobs.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

bool waitsForKitchen(const json& item, std::optional<long long> course) {
  // A line is out once it is cancelled, already on a KOT or on a bill. A missing id counts the
  // same as null.
  if (item.value("status", std::string()) != "ACTIVE" || !item.value("kotId", json()).is_null() ||
      !item.value("invoiceId", json()).is_null()) {
    return false;
  }
  const std::string courseStatus = item.value("courseStatus", std::string("PENDING"));
  // Held lines go when their course is named. A held line of course 2 stays behind when no course
  // is given or course 1 is fired, and goes with course 2.
  if (!course) return courseStatus == "PENDING";
  return item.value("courseNumber", 1LL) == *course && (courseStatus == "PENDING" || courseStatus == "HELD");
}

// Draws the next number of the KOT counter for the order's business date, so call it only once a
// ticket is certain. Orders and cancellation slips share that run of numbers; the kind tells them
// apart, and settleKots relies on it.
json newKot(kernel::Call& call, store::Transaction& tx, const json& order, const char* kind) {
  const auto number = nextNumber(tx, order.at("outletId").get<std::string>(), Counter::Kot,
                                 order.value("businessDate", businessDate(call, tx)));
  return {{"id", kernel::newRecordId(call.now)},
          {"kotNumber", number},
          {"status", "QUEUED"},
          {"firedAt", kernel::isoTime(call.now)},
          {"isRefill", false},
          {"kind", kind},
          {"courseNumber", nullptr},
          {"isNc", false},
          {"firedById", call.staff ? json(call.staff->userId) : json(nullptr)},
          {"firedByName", call.staff ? json(call.staff->name) : json(nullptr)},
          {"items", json::array()}};
}

// The event takes its status from the KOT itself, so a change of status has to be written before
// the call.
void announceKot(kernel::Call& call, const json& order, const json& kot, const char* type) {
  emitLatest(call, type,
             {{"orderId", order.at("id")}, {"kotId", kot.at("id")}, {"kotNumber", kot.at("kotNumber")},
              {"status", kot.at("status")}},
             "kotId");
}

}  // namespace

std::optional<std::string> fireKot(kernel::Call& call, store::Transaction& tx, json& order,
                                   std::optional<long long> courseNumber) {
  // These pointers stay valid because the item array neither grows nor shrinks until the loop
  // below is done with them.
  std::vector<json*> sending;
  for (auto& item : order["items"]) {
    if (waitsForKitchen(item, courseNumber)) sending.push_back(&item);
  }
  // Leaves before newKot, so an empty firing uses up no number and does not change the order.
  if (sending.empty()) return std::nullopt;
  json kot = newKot(call, tx, order, "ORDER");
  kot["courseNumber"] = courseNumber ? json(*courseNumber) : json(nullptr);
  for (json* item : sending) {
    (*item)["kotId"] = kot.at("id");
    (*item)["courseStatus"] = "FIRED";
    // Copied after the KOT id and FIRED are set, so the ticket's copy has both. Later changes to
    // the item do not reach this copy.
    kot["items"].push_back(*item);
    // One such item is enough to mark the whole ticket.
    if (item->value("isNc", false)) kot["isNc"] = true;
  }
  const std::string status = order.value("status", std::string(order_status::kDraft));
  // New kitchen work brings a draft, served or billed order back to the fired status. An order in
  // another status, such as preparing, keeps it when a second KOT goes out.
  if (status == order_status::kDraft || status == order_status::kServed || status == order_status::kBilled) {
    order["status"] = order_status::kKotFired;
  }
  announceKot(call, order, kot, "kot.created");
  order["kots"].push_back(kot);
  return kot.at("id").get<std::string>();
}

// The items must already show their cancelled quantity and status, since they are copied as given.
// An empty list would still make a ticket, so callers check first that something was sent.
std::string cancellationSlip(kernel::Call& call, store::Transaction& tx, json& order,
                             const std::vector<json>& cancelledItems) {
  json kot = newKot(call, tx, order, "CANCELLATION");
  kot["cancelled"] = true;
  for (const auto& item : cancelledItems) kot["items"].push_back(item);
  announceKot(call, order, kot, "kot.created");
  order["kots"].push_back(kot);
  return kot.at("id").get<std::string>();
}

void settleKots(kernel::Call& call, json& order, const std::string& status) {
  for (auto& kot : order["kots"]) {
    // A ticket already in the wanted status gets no second event, and a cancelled one is not
    // turned into a served one.
    if (kot.value("status", std::string()) == "CANCELLED" || kot.value("status", std::string()) == status) continue;
    // Cancellation slips keep their own status. A ticket without a kind counts as an order ticket.
    if (kot.value("kind", std::string("ORDER")) != "ORDER") continue;
    kot["status"] = status;
    announceKot(call, order, kot, "kot.updated");
  }
  if (status != "SERVED") return;
  for (auto& item : order["items"]) {
    // Items not yet sent stay pending or held, so a later firing still finds them.
    if (!item.value("kotId", json()).is_null() && item.value("status", std::string()) == "ACTIVE") {
      item["courseStatus"] = "SERVED";
    }
  }
}

// The result refers into the order, so it holds only as long as the order lives and its KOTs are
// not changed.
const json& kotOf(const json& order, const std::string& kotId) {
  for (const auto& kot : order.at("kots")) {
    if (kot.value("id", std::string()) == kotId) return kot;
  }
  throw http::notFound("This KOT is not on the order.");
}

// Each id is looked up on the order passed in, so a new KOT must have been added to it already. An
// unknown id ends the call with NOT_FOUND.
void printKots(kernel::Call& call, store::Transaction& tx, const json& order, const std::vector<std::string>& kotIds,
               bool reprint) {
  for (const auto& kotId : kotIds) printing::queueKotJobs(call, tx, order, kotOf(order, kotId), reprint);
}

}  // namespace pantrova::cloud::orders
