// Printers and print jobs over real HTTP and the live socket: set-up and
// test page, KOT routing with failover, the print agent's feed and the
// acknowledgements, and bytes that are exactly the engine's encoding.
#include <gtest/gtest.h>

#include "billing/order_fixture.h"
#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "store/database.h"
#include "support/devanagari_text.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

class PrintingTest : public SharedCloud {};

// The list can hold jobs of other orders and, once an order is billed, bills as well, so both the
// order and the type are matched. Only QUEUED jobs are asked for, and they keep the order in which
// the service lists them.
std::vector<json> kotJobsOf(SignedInTerminal& terminal, const json& order) {
  std::vector<json> jobs;
  for (const auto& job : terminal.get("/print-jobs?status=QUEUED").body) {
    if (job["orderId"] == order["id"] && job["jobType"] == "KOT") jobs.push_back(job);
  }
  return jobs;
}

// Station name (from the job's label "KOT <n> · <station>") to printer.
std::map<std::string, std::string> printerByStation(const std::vector<json>& jobs) {
  std::map<std::string, std::string> printers;
  for (const auto& job : jobs) {
    const std::string label = job["refLabel"];
    // The separator is three bytes in UTF-8, two for the dot and one for the space, so adding 3
    // lands on the first letter of the station: "KOT 7 · Bar" gives "Bar". If a station occurs
    // twice, the printer of its last job stays in the map.
    printers[label.substr(label.find("· ") + 3)] = job["printerId"];
  }
  return printers;
}

TEST_F(PrintingTest, PrintersAreSetUpAndSendATestPage) {
  SignedInTerminal manager(cloud(), kManagerPin);
  struct Case {
    json body;
    const char* field;
  } refusals[] = {
      {{{"name", "Bill printer"}, {"connectionType", "LAN_TCP"}, {"ipAddress", "192.168.1"}}, "ipAddress"},
      {{{"name", "Bill printer"}, {"connectionType", "LAN_TCP"}, {"ipAddress", "1920.168.1.5"}}, "ipAddress"},
      {{{"name", "EPSON"}, {"connectionType", "USB"}, {"deviceAddress", nullptr}}, "deviceAddress"},
      {{{"name", ""}, {"connectionType", "BROWSER"}}, "name"},
      {{{"name", "X"}, {"connectionType", "FAX"}}, "connectionType"},
      {{{"name", "X"}, {"connectionType", "BROWSER"}, {"paperWidthMm", 72}}, "paperWidthMm"},
  };
  // Each body is wrong in the one field its row names, such as an address of three parts or one
  // with 1920 as a part. The error details must name that field, so a refusal for some other
  // reason does not pass.
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.body.dump());
    const HttpResult refused = manager.post("/printers", c.body);
    EXPECT_EQ(refused.errorCode(), "VALIDATION_FAILED");
    EXPECT_TRUE(refused.body["error"]["details"].contains(c.field)) << refused.text;
  }
  SignedInTerminal cashier(cloud());
  // Here the answer must be 403, not a validation error: setting up printers is refused to this
  // sign-in whatever the body says.
  EXPECT_EQ(cashier.post("/printers", {{"name", "X"}, {"connectionType", "BROWSER"}}).status, 403);

  // The address is sent with a space on either side and must be stored without them. The printer
  // also asks to be the default for bills, which the count below relies on.
  const HttpResult created = manager.post(
      "/printers", {{"name", "Bill printer"}, {"connectionType", "LAN_TCP"}, {"ipAddress", " 192.168.1.50 "},
                    {"port", 9100}, {"paperWidthMm", 58}, {"cutMode", "PARTIAL"}, {"role", "BOTH"},
                    {"isDefaultBill", true}, {"isActive", true}});
  ASSERT_EQ(created.status, 201) << created.text;
  EXPECT_EQ(created.body["ipAddress"], "192.168.1.50");
  // Each true adds 1 to the sum. Exactly one default may remain, so a printer that held the role
  // before must lose it when the new one takes it.
  int defaults = 0;
  for (const auto& p : manager.get("/printers").body) defaults += p["isDefaultBill"].get<bool>();
  EXPECT_EQ(defaults, 1);

  const HttpResult test = manager.post("/printers/" + idOf(created.body) + "/test");
  // Integer division lets any 2xx status pass: 200 and 201 both give 2.
  ASSERT_EQ(test.status / 100, 2) << test.text;
  EXPECT_EQ(test.body["printerId"], created.body["id"]);
  EXPECT_EQ(test.body["target"]["ipAddress"], "192.168.1.50");
  // The width comes from the printer's own paper: 58 mm holds 32 characters to a line.
  EXPECT_EQ(test.body["document"]["widthChars"], 32);
  EXPECT_EQ(manager.post("/printers/no-such-printer/test").status, 404);
}

// A Windows printer's name comes in the computer's language.
TEST_F(PrintingTest, APrinterNamedInDevanagariMayUseItsWholeLimit) {
  SignedInTerminal manager(cloud(), kManagerPin);
  struct Case {
    const char* name;
    // Both lengths are in characters. A Devanagari letter takes three bytes in UTF-8, so 60
    // letters are 180 bytes, and a limit counted in bytes would wrongly refuse the first row.
    std::size_t nameLength;
    std::size_t queueLength;
    const char* refused;  // the field refused, or null
  } cases[] = {
      {"both at their limits", 60, 200, nullptr},
      {"name past its limit", 61, 200, "name"},
      {"queue name past its limit", 60, 201, "deviceAddress"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResult answer = manager.post(
        "/printers", {{"name", devanagariText(c.nameLength)}, {"connectionType", "USB"},
                      {"deviceAddress", devanagariText(c.queueLength)}, {"isActive", false}});
    if (c.refused) {
      EXPECT_EQ(answer.errorCode(), "VALIDATION_FAILED");
      // Exactly one field may be refused: the other stands at its limit and has to be accepted in
      // the same request.
      EXPECT_EQ(answer.body["error"]["details"].size(), 1u) << answer.text;
      EXPECT_TRUE(answer.body["error"]["details"].contains(c.refused)) << answer.text;
    } else {
      ASSERT_EQ(answer.status, 201) << answer.text;
      // Both texts must come back whole, since a silent cut would still answer 201.
      EXPECT_EQ(answer.body["name"], devanagariText(c.nameLength));
      EXPECT_EQ(answer.body["deviceAddress"], devanagariText(c.queueLength));
    }
  }
}

TEST_F(PrintingTest, KotsGoToTheStationPrinterOrItsFailover) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-t1", {{kShorba}, {kPaneerTikka}, {kLager}});
  EXPECT_EQ(printerByStation(kotJobsOf(cashier, order)),
            (std::map<std::string, std::string>{
                {"Main Kitchen", "printer-kitchen"}, {"Tandoor", "printer-tandoor"}, {"Bar", "printer-bar"}}));

  // The kitchen's printer is switched off: its KOTs go to the station's failover.
  auto db = store::openDatabase(cloud().dataDir(), {});
  // Changes the stored record directly, not through the API. The json('false') call makes SQLite
  // store a JSON boolean; a plain 'false' would be stored as a string.
  db->write([](store::Transaction& tx) {
    tx.prepare("UPDATE printing_printers SET record = json_set(record, '$.isActive', json('false')) WHERE id = ?")
        .bind(1, std::string_view("printer-kitchen"))
        .run();
  });
  // No tandoor dish this time, so only two stations are expected: the kitchen on its failover and
  // the bar still on its own printer.
  const json next = openTableOrder(cashier, "table-t2", {{kShorba}, {kLager}});
  const auto jobs = kotJobsOf(cashier, next);
  EXPECT_EQ(printerByStation(jobs),
            (std::map<std::string, std::string>{{"Main Kitchen", "printer-bill"}, {"Bar", "printer-bar"}}));
  // The first job is the kitchen's. Its target must be the failover printer's as well, because a
  // new printerId with the old address would still send the ticket to the printer that is switched
  // off.
  EXPECT_EQ(jobs.at(0)["target"]["port"], 9100);
}

TEST_F(PrintingTest, TheBytesAreTheEnginesEncodingOfTheDocument) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-t3", {{kKebab, 2}});
  billOrder(cashier, order);
  const engine::SystemTimeZones zones;
  int checked = 0;
  for (const auto& job : cashier.get("/print-jobs?status=QUEUED").body) {
    if (job["orderId"] != order["id"]) continue;
    SCOPED_TRACE(job["refLabel"].get<std::string>());
    // Encodes the document once more from the job as it was delivered. If the service changed the
    // document after encoding it, or made the bytes in another way, the two base64 texts would
    // differ.
    const auto encoded = engine::callOperation("encode-escpos", json{{"document", job["document"]}}.dump(), zones);
    ASSERT_EQ(encoded.status, engine::Outcome::Status::Ok) << encoded.json;
    EXPECT_EQ(job["escposBase64"], json::parse(encoded.json)["base64"]);
    ++checked;
  }
  // Without this count the test would pass on an empty list, as the loop would have compared
  // nothing.
  EXPECT_EQ(checked, 2);  // the KOT and the bill
}

TEST_F(PrintingTest, TheAgentGetsEveryJobLiveAndAcknowledgesIt) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  const json outlet = owner.get("/outlet").body;
  // The change carries the version just read from the outlet. The last call of this test reads it
  // again, because this change may have raised it.
  ASSERT_EQ(owner.call("PUT", "/outlet/settings", {{"version", outlet["version"]}, {"printMode", "AGENT"}}).status, 200);
  WsClient socket(cloud().port(), owner.accessToken, owner.outletId);
  // The greeting must arrive before the order is opened; otherwise the job could be sent before
  // the socket is listening.
  ASSERT_TRUE(socket.readType("hello", kWaitCeiling));

  const json order = openTableOrder(owner, "table-t4", {{kPaneerTikka}});
  const auto live = socket.readType("print.job", kWaitCeiling);
  ASSERT_TRUE(live);
  const json& job = (*live)["payload"];
  EXPECT_EQ(job["jobType"], "KOT");
  EXPECT_EQ(job["orderId"], order["id"]);
  EXPECT_EQ(job["printerId"], "printer-tandoor");
  EXPECT_FALSE(job["escposBase64"].get<std::string>().empty());

  // Asks the service anew on each call, so the same check can be made before and after the
  // acknowledgement.
  const auto pendingIds = [&] {
    std::set<std::string> ids;
    for (const auto& j : owner.get("/print-jobs/pending").body) ids.insert(j["id"]);
    return ids;
  };
  EXPECT_TRUE(pendingIds().count(job["id"]));
  const std::string ack = "/print-jobs/" + job["id"].get<std::string>() + "/ack";
  // An unknown status is refused and must leave the job open, since the next acknowledgement goes
  // to the same job and has to succeed.
  EXPECT_EQ(owner.post(ack, {{"status", "LOST"}}).errorCode(), "VALIDATION_FAILED");
  const HttpResult acked = owner.post(ack, {{"status", "FAILED"}, {"errorMessage", "Printer did not answer"}});
  ASSERT_EQ(acked.status, 200) << acked.text;
  EXPECT_EQ(acked.body["status"], "FAILED");
  EXPECT_EQ(acked.body["errorMessage"], "Printer did not answer");
  // A FAILED result also takes the job off the pending list, so the agent is not handed it again
  // from there.
  EXPECT_FALSE(pendingIds().count(job["id"]));
  EXPECT_EQ(owner.post("/print-jobs/no-such-job/ack", {{"status", "PRINTED"}}).status, 404);
  owner.call("PUT", "/outlet/settings", {{"version", owner.get("/outlet").body["version"]}, {"printMode", "BROWSER"}});
}

// The printer's error text is kept to its first 500 characters, whatever the script.
TEST_F(PrintingTest, APrintersErrorInDevanagariKeepsItsFirst500Characters) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-t5", {{kShorba}, {kPaneerTikka}});
  const auto jobs = kotJobsOf(cashier, order);
  // Each case below acknowledges a job of its own, so the order has dishes for two stations, and
  // the count is checked before the jobs are indexed.
  ASSERT_EQ(jobs.size(), 2u);
  struct Case {
    const char* name;
    std::string error;
    std::string kept;
  } cases[] = {
      {"at the limit", devanagariText(500), devanagariText(500)},
      {"past the limit", devanagariText(501), devanagariText(500)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const HttpResult acked = cashier.post("/print-jobs/" + idOf(jobs[i]) + "/ack",
                                          {{"status", "FAILED"}, {"errorMessage", cases[i].error}});
    // Text past the limit is shortened, not refused: the row with 501 characters must answer 200
    // and lose just its last one. A cut at 500 bytes would keep about a third of the text and
    // could split a letter.
    ASSERT_EQ(acked.status, 200) << acked.text;
    EXPECT_EQ(acked.body["errorMessage"], cases[i].kept);
  }
}

}  // namespace
}  // namespace pantrova::cloud::testing
