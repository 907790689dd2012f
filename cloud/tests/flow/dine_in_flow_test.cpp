// A dine-in sale from pairing to a clean table, as two counters see it.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orders/order_calls.h"
#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Walks one table through a sale: a counter opens an order, bills it, takes cash and card and
// marks the table clean, while a manager's socket receives the live frames. The HTTP answers are
// checked along the way, and at the end the collected frames must show the same steps in the same
// order. engineEncoding runs the engine library inside the test, so the service's print bytes can
// be compared with it. The steps build on one another, so a failed ASSERT ends the run.
std::string engineEncoding(const json& document) {
  const engine::SystemTimeZones zones;
  const auto outcome = engine::callOperation("encode-escpos", json{{"document", document}, {"copies", 1}}.dump(), zones);
  EXPECT_EQ(outcome.status, engine::Outcome::Status::Ok) << outcome.json;
  return json::parse(outcome.json).value("base64", std::string());
}

// The frames the socket got until `last` matched (or the ceiling passed).
std::vector<json> framesUntil(WsClient& socket, const std::function<bool(const json&)>& last) {
  std::vector<json> frames;
  // Each read waits about a second at most, so the deadline is looked at again even on a quiet
  // socket. The steady clock is not moved by changes to the system time.
  const auto until = std::chrono::steady_clock::now() + kWaitCeiling;
  while (std::chrono::steady_clock::now() < until) {
    auto frame = socket.read(1s);
    if (!frame) continue;
    frames.push_back(*frame);
    if (last(*frame)) break;
  }
  return frames;
}

std::vector<std::string> tableStatusesOf(const std::vector<json>& frames, const std::string& tableId) {
  std::vector<std::string> statuses;
  for (const auto& frame : frames) {
    if (frame["type"] == "table.updated" && frame["payload"]["id"] == tableId) {
      const std::string status = frame["payload"]["status"];
      // Repeats in a row count once: RUNNING, RUNNING, BILLED becomes RUNNING, BILLED. A status
      // that comes back later is kept.
      if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
    }
  }
  return statuses;
}

std::size_t firstIndexOf(const std::vector<json>& frames, const std::string& type) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i]["type"] == type) return i;
  }
  // A missing type gives the length, one past the last index, so in a < check it cannot pass as
  // the earlier event.
  return frames.size();
}

TEST(DineInFlow, FromPairingToACleanTable) {
  CloudProcess cloud;
  SignedInTerminal counter(cloud, kCashierPin);
  EXPECT_EQ(counter.session["activeOutletId"], counter.outletId);
  SignedInTerminal manager(cloud, kManagerPin);
  WsClient socket(cloud.port(), manager.accessToken, manager.outletId);
  ASSERT_TRUE(socket.readType("hello", 10s));

  const auto bootstrap = counter.get("/bootstrap");
  ASSERT_EQ(bootstrap.status, 200) << bootstrap.text;
  // The tag is the outlet id and menu version in quotes; sending it back while the menu is the
  // same gives 304 instead of the whole bootstrap.
  const std::string etag =
      "\"" + counter.outletId + "-" + bootstrap.body["menuVersion"].get<std::string>() + "\"";
  EXPECT_EQ(counter.call("GET", "/bootstrap", nullptr, {{"If-None-Match", etag}}).status, 304);

  // Two kitchen stations, one KOT: a print job for each station.
  const json order = openTable(counter, "table-t1", {cartLine("item-paneer-tikka", 2), cartLine("item-dal-makhani")});
  ASSERT_EQ(order["kots"].size(), 1u);
  const std::string kotId = order["kots"][0]["id"];
  const auto queued = counter.get("/print-jobs?status=QUEUED");
  ASSERT_EQ(queued.status, 200) << queued.text;
  std::vector<std::string> printers;
  for (const auto& job : queued.body.is_array() ? queued.body : queued.body.value("items", json::array())) {
    if (job["refId"] != kotId) continue;
    EXPECT_EQ(job["jobType"], "KOT");
    // The job holds both the document and its encoded bytes; encoding the document again must give
    // the same bytes.
    EXPECT_EQ(job["escposBase64"], engineEncoding(job["document"]));
    printers.push_back(job["printerId"]);
  }
  // Sorted so that the order in which the jobs are listed does not matter.
  std::sort(printers.begin(), printers.end());
  EXPECT_EQ(printers, (std::vector<std::string>{"printer-kitchen", "printer-tandoor"}));

  const std::string orderPath = "/orders/" + order["id"].get<std::string>();
  const auto billed = counter.post(orderPath + "/bill", {{"split", {{"mode", "FULL"}}}, {"print", true}});
  ASSERT_EQ(billed.status, 200) << billed.text;
  EXPECT_EQ(billed.body["status"], "BILLED");
  ASSERT_EQ(billed.body["invoices"].size(), 1u);
  const json invoice = billed.body["invoices"][0];
  // The bill charges what the order showed.
  EXPECT_EQ(invoice["grandTotal"], order["grandTotal"]);
  EXPECT_EQ(invoice["subtotal"], order["totals"]["itemsGross"]);
  EXPECT_EQ(floorTable(counter, "table-t1")["status"], "BILLED");

  const double total = invoice["grandTotal"];
  // The card takes what 500 in cash leaves, for example 151 of 651, so the total has to be above
  // 500.
  const json payments = {{{"mode", "CASH"}, {"amount", 500}, {"tendered", 500}},
                         {{"mode", "CARD_EDC"}, {"amount", total - 500}, {"referenceNo", "APR123"}}};
  const auto settled = counter.post("/invoices/" + invoice["id"].get<std::string>() + "/settle", {{"payments", payments}});
  ASSERT_EQ(settled.status, 200) << settled.text;
  EXPECT_EQ(counter.get(orderPath).body["status"], "SETTLED");
  const json dirty = floorTable(counter, "table-t1");
  EXPECT_EQ(dirty["status"], "DIRTY");
  EXPECT_TRUE(dirty["liveOrder"].is_null());

  const auto clean = counter.post("/floor/tables/table-t1/clean");
  ASSERT_EQ(clean.status, 200) << clean.text;
  EXPECT_EQ(clean.body["status"], "VACANT");

  // The frames sent since hello are read only now. table-t1 is the one table used in this run, so
  // the first VACANT marks the end of the sale.
  const auto frames = framesUntil(socket, [](const json& f) {
    return f["type"] == "table.updated" && f["payload"]["status"] == "VACANT";
  });
  for (const auto& frame : frames) EXPECT_TRUE(frame.contains("id")) << frame.dump();
  EXPECT_EQ(tableStatusesOf(frames, "table-t1"), (std::vector<std::string>{"RUNNING", "BILLED", "DIRTY", "VACANT"}));
  // These three checks form a chain: kot.created before invoice.updated before payment.received,
  // and the last index below the length. Together they prove that the three events arrived.
  EXPECT_LT(firstIndexOf(frames, "kot.created"), firstIndexOf(frames, "invoice.updated"));
  EXPECT_LT(firstIndexOf(frames, "invoice.updated"), firstIndexOf(frames, "payment.received"));
  EXPECT_LT(firstIndexOf(frames, "payment.received"), frames.size());
}

}  // namespace
}  // namespace pantrova::cloud::testing
