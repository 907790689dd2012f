// The print jobs behind the order screen's kitchen actions, in both print
// modes: who gets them (the print agent live and in its pending list, or the
// counter that acted), combo parts on their own stations, cancellation
// slips, held courses and reprints.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/order_fixture.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

class KitchenJobs : public SharedCloud {
 protected:
  // The waiting jobs of the counter that acted, for the order, by type.
  static std::vector<json> waitingJobs(SignedInTerminal& terminal, const json& order, const std::string& type = "KOT") {
    std::vector<json> jobs;
    for (const auto& job : terminal.get("/print-jobs?status=QUEUED").body) {
      if (job["orderId"] == order["id"] && job["jobType"] == type) jobs.push_back(job);
    }
    return jobs;
  }

  static std::set<std::string> idsOf(const json& jobs) {
    std::set<std::string> ids;
    for (const auto& job : jobs) ids.insert(job["id"].get<std::string>());
    return ids;
  }

  // Every text line of the job's document.
  static std::vector<std::string> linesOf(const json& job) {
    std::vector<std::string> lines;
    for (const auto& line : job["document"]["lines"]) lines.push_back(line.value("text", std::string()));
    return lines;
  }

  // Whether the document prints the text (lines that follow each other joined by "\n").
  static bool printsLine(const json& job, const std::string& text) {
    std::string all;
    for (const auto& line : linesOf(job)) all += line + "\n";
    return all.find(text) != std::string::npos;
  }

  // The job of the order's waiting KOT jobs that refers to the KOT and goes to the printer.
  static json jobOfKot(SignedInTerminal& terminal, const json& order, const json& kotId, const std::string& printerId) {
    for (const auto& job : waitingJobs(terminal, order)) {
      if (job["refId"] == kotId && job["printerId"] == printerId) return job;
    }
    ADD_FAILURE() << "no job of KOT " << kotId << " on " << printerId;
    return json::object();
  }
};

TEST_F(KitchenJobs, EachPrintModeDeliversTheJobsToWhoPrintsThem) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  SignedInTerminal acting(cloud());
  SignedInTerminal other(cloud());
  struct Case {
    const char* mode;
    const char* table;
    bool toAgent;
  } cases[] = {{"AGENT", "table-t1", true}, {"BROWSER", "table-t2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    setPrintMode(owner, c.mode);
    WsClient socket(cloud().port(), owner.accessToken, owner.outletId);
    ASSERT_TRUE(socket.readType("hello", kWaitCeiling));
    const json order = openTableOrder(acting, c.table, {{kShorba}, {kPaneerTikka}});
    // A later change of the order marks the end of this one's events.
    ASSERT_EQ(acting.post(orderPath(order) + "/served").status, 200);
    json live = json::array();
    std::vector<std::string> types;
    while (auto frame = socket.read(kWaitCeiling)) {
      types.push_back((*frame)["type"]);
      if ((*frame)["type"] == "print.job") live.push_back((*frame)["payload"]);
      if ((*frame)["type"] == "order.updated" && (*frame)["payload"]["status"] == "SERVED") break;
    }

    const auto mine = waitingJobs(acting, order);
    ASSERT_EQ(mine.size(), 2u) << "the acting counter always finds its jobs";
    EXPECT_TRUE(waitingJobs(other, order).empty());
    json pending = json::array();
    for (const auto& job : owner.get("/print-jobs/pending").body) {
      if (job["orderId"] == order["id"]) pending.push_back(job);
    }
    EXPECT_EQ(idsOf(live), c.toAgent ? idsOf(json(mine)) : std::set<std::string>{});
    // The agent hears of the tickets before the events that refresh screens
    // (the KOT's own, the order's, the table's): it prints while they follow.
    const std::vector<std::string> first(types.begin(), types.begin() + static_cast<long>(live.size()));
    EXPECT_EQ(first, std::vector<std::string>(live.size(), "print.job")) << json(types).dump();
    EXPECT_EQ(idsOf(pending), c.toAgent ? idsOf(json(mine)) : std::set<std::string>{});
    for (const auto& job : live) {
      EXPECT_FALSE(job["escposBase64"].get<std::string>().empty());
      EXPECT_EQ(job["target"]["connectionType"], "LAN_TCP");
      EXPECT_TRUE(printsLine(job, "Paneer Tikka") || printsLine(job, "Shorba")) << json(linesOf(job)).dump();
    }
  }
  setPrintMode(owner, "AGENT");
}

// A job made while the outlet printed through the print window stays the
// acting counter's: switching to the agent later does not print it again.
TEST_F(KitchenJobs, AJobLeftWaitingInBrowserModeNeverReachesTheAgent) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  setPrintMode(owner, "BROWSER");
  const json order = openTableOrder(owner, "table-t3", {{kShorba}});
  setPrintMode(owner, "AGENT");
  for (const auto& job : owner.get("/print-jobs/pending").body) EXPECT_NE(job["orderId"], order["id"]);
  EXPECT_EQ(waitingJobs(owner, order).size(), 1u);
}

TEST_F(KitchenJobs, AComboGoesToTheKitchenAsItsPartsOnTheirOwnStations) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-t4", {cartLine("item-executive-combo", 2)});
  const std::string kotId = order["kots"][0]["id"];
  struct Case {
    const char* printer;
    std::vector<std::string> lines;  // what the station's ticket must print
  } cases[] = {
      {"printer-kitchen", {"2 x Dal Makhani\n[Executive Lunch Combo]\n(Half)", "2 x Jeera Rice\n[Executive Lunch Combo]"}},
      {"printer-tandoor", {"4 x Butter Naan\n[Executive Lunch Combo]"}},
      {"printer-bar", {"2 x Masala Chaas\n[Executive Lunch Combo]"}},
  };
  EXPECT_EQ(waitingJobs(cashier, order).size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    const json job = jobOfKot(cashier, order, kotId, c.printer);
    for (const auto& line : c.lines) EXPECT_TRUE(printsLine(job, line)) << line << " in " << json(linesOf(job)).dump();
  }
}

TEST_F(KitchenJobs, CancellingASentItemPrintsASlipOnItsStation) {
  SignedInTerminal manager(cloud(), kManagerPin);
  const json naan = cartLine("item-butter-naan", 3);
  const json order = openTable(manager, "table-t5", {naan, cartLine("item-tomato-shorba")});
  const auto cancelled = manager.post(orderPath(order) + "/items/" + naan["id"].get<std::string>() + "/cancel",
                                      {{"reason", "Guest changed mind"}, {"quantity", 2}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.text;
  const json& slip = cancelled.body["kots"].back();
  ASSERT_EQ(slip["kind"], "CANCELLATION");
  const auto slipJobs = [&] {
    std::vector<json> jobs;
    for (const auto& job : waitingJobs(manager, order)) {
      if (job["refId"] == slip["id"]) jobs.push_back(job);
    }
    return jobs;
  }();
  ASSERT_EQ(slipJobs.size(), 1u) << "only the tandoor is told";
  EXPECT_EQ(slipJobs[0]["printerId"], "printer-tandoor");
  EXPECT_TRUE(printsLine(slipJobs[0], "CANCELLED"));
  EXPECT_TRUE(printsLine(slipJobs[0], "CANCEL 2 x Butter Naan"));

  const auto whole = manager.post(orderPath(order) + "/cancel", {{"reason", "Guest left"}});
  ASSERT_EQ(whole.status, 200) << whole.text;
  const json& last = whole.body["kots"].back();
  ASSERT_EQ(last["kind"], "CANCELLATION");
  std::set<std::string> told;
  for (const auto& job : waitingJobs(manager, order)) {
    if (job["refId"] == last["id"]) told.insert(job["printerId"].get<std::string>());
  }
  EXPECT_EQ(told, (std::set<std::string>{"printer-tandoor", "printer-kitchen"}));
}

TEST_F(KitchenJobs, AHeldCourseFiredAndAKotReprintedPrintOnTheStation) {
  SignedInTerminal cashier(cloud());
  const json order =
      openTable(cashier, "table-t6",
                {cartLine("item-tomato-shorba"), cartLine("item-paneer-tikka", 1, {{"courseNumber", 2}, {"hold", true}})});
  EXPECT_EQ(waitingJobs(cashier, order).size(), 1u) << "the held course waits";
  const auto fired = cashier.post(orderPath(order) + "/kots", {{"courseNumber", 2}});
  ASSERT_EQ(fired.status, 200) << fired.text;
  const json courseJob = jobOfKot(cashier, order, fired.body["kots"][1]["id"], "printer-tandoor");
  EXPECT_TRUE(printsLine(courseJob, "Paneer Tikka"));
  EXPECT_FALSE(printsLine(courseJob, "REPRINT"));

  const json firstKot = order["kots"][0]["id"];
  ASSERT_EQ(cashier.post(orderPath(order) + "/kots/" + firstKot.get<std::string>() + "/reprint").status, 200);
  std::vector<json> copies;
  for (const auto& job : waitingJobs(cashier, order)) {
    if (job["refId"] == firstKot) copies.push_back(job);
  }
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_FALSE(printsLine(copies[0], "REPRINT"));
  EXPECT_TRUE(printsLine(copies[1], "REPRINT"));
  EXPECT_EQ(copies[1]["printerId"], "printer-kitchen");
}

// The agent reports every outcome; a printer's error text is kept for the
// owner, an acknowledged job is no longer pending, and every counter's
// printer list shows the printer as the last result found it.
TEST_F(KitchenJobs, AcknowledgementsCloseTheJobEitherWay) {
  SignedInTerminal agent(cloud(), kOwnerPin);
  setPrintMode(agent, "AGENT");
  const json order = openTableOrder(agent, "table-t7", {{kShorba}, {kPaneerTikka}});
  const auto jobs = waitingJobs(agent, order);
  ASSERT_EQ(jobs.size(), 2u);
  struct Case {
    json body;
    const char* status;
    json errorMessage;
  } cases[] = {
      {{{"status", "PRINTED"}, {"errorMessage", nullptr}}, "PRINTED", nullptr},
      {{{"status", "FAILED"}, {"errorMessage", " Connection refused (127.0.0.1:9101) "}}, "FAILED",
       "Connection refused (127.0.0.1:9101)"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].status);
    const auto acked = agent.post("/print-jobs/" + idOf(jobs[i]) + "/ack", cases[i].body);
    ASSERT_EQ(acked.status, 200) << acked.text;
    EXPECT_EQ(acked.body["status"], cases[i].status);
    EXPECT_EQ(acked.body["errorMessage"], cases[i].errorMessage);
  }
  for (const auto& job : agent.get("/print-jobs/pending").body) EXPECT_NE(job["orderId"], order["id"]);

  // The printers' last known state follows the results.
  const auto isOnline = [&](const json& printerId) {
    for (const auto& printer : agent.get("/printers").body) {
      if (printer["id"] == printerId) return printer["isOnline"].get<bool>();
    }
    ADD_FAILURE() << "no printer " << printerId;
    return false;
  };
  EXPECT_TRUE(isOnline(jobs[0]["printerId"]));
  EXPECT_FALSE(isOnline(jobs[1]["printerId"]));
  ASSERT_EQ(agent.post("/print-jobs/" + idOf(jobs[1]) + "/ack", {{"status", "PRINTED"}}).status, 200);
  EXPECT_TRUE(isOnline(jobs[1]["printerId"]));
}

}  // namespace
}  // namespace pantrova::cloud::testing
