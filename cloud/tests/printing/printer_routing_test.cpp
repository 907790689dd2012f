// Which printer a KOT or a bill goes to.
#include "printing/printer_routing.h"

#include <gtest/gtest.h>

namespace pantrova::cloud::printing {
namespace {

using nlohmann::json;

// Checks the routing functions on small printer lists built in memory, without a service or a
// database. stationPrinter and billPrinter work down a chain of choices and give nothing when no
// printer fits, which idOf turns into "none" for comparison. targetOf then takes the connection
// data out of the chosen printer.
json printer(const std::string& id, const std::string& role, bool active = true, json failover = nullptr,
             bool defaultBill = false) {
  return {{"id", id}, {"role", role}, {"isActive", active}, {"failoverPrinterId", failover},
          {"isDefaultBill", defaultBill}, {"connectionType", "LAN_TCP"}, {"ipAddress", "10.0.0.9"}, {"port", 9100}};
}

std::string idOf(const std::optional<json>& p) { return p ? p->at("id").get<std::string>() : "none"; }

TEST(StationPrinterTest, FollowsTheStationThenItsStandIns) {
  // The cases switch off one link after another: own printer, station's failover, own printer's
  // failover, first KOT printer by id, bill printer. "z-kot" wins over "a-bill" although it sorts
  // later, because a BILL printer is used only when no KOT printer is left.
  const json station = {{"id", "s1"}, {"defaultPrinterId", "kot"}, {"failoverPrinterId", "spare"}};
  struct Case {
    const char* name;
    json printers;
    const char* expected;
  } cases[] = {
      {"own printer", {printer("kot", "KOT"), printer("spare", "KOT")}, "kot"},
      {"own switched off: the station's failover",
       {printer("kot", "KOT", false), printer("spare", "KOT")}, "spare"},
      {"both off: the own printer's failover",
       {printer("kot", "KOT", false, "bill"), printer("spare", "KOT", false), printer("bill", "BILL")}, "bill"},
      {"none of them: the first for KOTs by id",
       {printer("kot", "KOT", false), printer("z-kot", "BOTH"), printer("a-bill", "BILL")}, "z-kot"},
      {"no KOT printer: the bill printer",
       {printer("kot", "KOT", false), printer("a-bill", "BILL", true, nullptr, true)}, "a-bill"},
      {"nothing active", {printer("kot", "KOT", false)}, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idOf(stationPrinter(c.printers, station, std::nullopt)), c.expected);
  }
}

TEST(StationPrinterTest, ItemsWithoutStationGoToTheFirstKotPrinter) {
  const json printers = {printer("b", "KOT"), printer("a", "BILL"), printer("c", "BOTH")};
  // "a" sorts first but prints only bills, so "b" is taken.
  EXPECT_EQ(idOf(stationPrinter(printers, nullptr, std::nullopt)), "b");
}

TEST(BillPrinterTest, TerminalChoiceThenDefaultThenRole) {
  struct Case {
    const char* name;
    json printers;
    // An assigned printer counts only if it is active and may print bills; otherwise the default
    // or the first by id follows, so "m" beats "z" although listed later. Unlike KOTs, bills do
    // not fall back to the other kind.
    std::optional<std::string> assigned;
    const char* expected;
  } cases[] = {
      {"assigned to the counter", {printer("a", "BOTH", true, nullptr, true), printer("b", "BILL")}, "b", "b"},
      {"assigned printer prints only KOTs", {printer("a", "BILL", true, nullptr, true), printer("k", "KOT")}, "k", "a"},
      {"assigned printer switched off", {printer("a", "BILL"), printer("b", "BILL", false)}, "b", "a"},
      {"default bill printer", {printer("a", "BILL"), printer("b", "BOTH", true, nullptr, true)}, std::nullopt, "b"},
      {"first for bills by id", {printer("k", "KOT"), printer("z", "BOTH"), printer("m", "BILL")}, std::nullopt, "m"},
      {"only KOT printers", {printer("k", "KOT")}, std::nullopt, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idOf(billPrinter(c.printers, c.assigned)), c.expected);
  }
}

TEST(TargetTest, CarriesTheConnection) {
  const json target = targetOf(printer("a", "BILL"));
  // The printer has no deviceAddress, yet the target must list it as null.
  EXPECT_EQ(target, (json{{"connectionType", "LAN_TCP"}, {"ipAddress", "10.0.0.9"}, {"port", 9100}, {"deviceAddress", nullptr}}));
}

}  // namespace
}  // namespace pantrova::cloud::printing
