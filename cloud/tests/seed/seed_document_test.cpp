// The demo document: it parses, it has every member the families store, and
// it holds what the demo outlet is meant to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "demo_outlet.h"

namespace pantrova::cloud::seed {
namespace {

using nlohmann::json;
using testing::demo;
using testing::demoOutlet;

// The whole list of names is compared, so adding a built-in seed fails here until the expected
// list grows too. An unknown name has to throw std::invalid_argument; the test does not catch
// another type.
TEST(SeedDocument, UnknownNameIsRefusedNamingTheBuiltInSeeds) {
  EXPECT_EQ(documentNames(), std::vector<std::string>{"demo"});
  try {
    document("demo2");
    FAIL() << "an unknown seed was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"demo2\""), std::string::npos) << e.what();
    // The dot matters: the refused name "demo2" contains "demo" as well, so without the dot the
    // echoed name alone would satisfy the search and say nothing about the list of seeds.
    EXPECT_NE(std::string(e.what()).find("demo."), std::string::npos) << e.what();
  }
}

// The build embeds the file as it is now: an edit that did not reach the
// binary would seed yesterday's menu.
TEST(SeedDocument, EmbeddedTextIsTheFileInTheSourceTree) {
  std::ifstream file(std::string(PANTROVA_SOURCE_DIR) + "/cloud/seed/demo.json");
  ASSERT_TRUE(file) << "cloud/seed/demo.json not found";
  // Parsed values are compared, so whitespace and the order of an object's keys do not count; a
  // changed value or a changed order within a list does.
  EXPECT_EQ(demo(), json::parse(std::string(std::istreambuf_iterator<char>(file), {})));
}

TEST(SeedDocument, HasEveryMemberInItsWireType) {
  struct Member {
    const json* parent;
    const char* name;
    json::value_t type;
  };
  const json& outlet = demoOutlet();
  const Member members[] = {
      {&demo(), "tenants", json::value_t::array},
      {&demo(), "roles", json::value_t::array},
      {&demo(), "staff", json::value_t::array},
      {&demo(), "outlets", json::value_t::array},
      {&outlet, "id", json::value_t::string},
      {&outlet, "tenantId", json::value_t::string},
      {&outlet, "outlet", json::value_t::object},
      {&outlet, "terminals", json::value_t::array},
      {&outlet, "items", json::value_t::array},
      {&outlet, "categories", json::value_t::array},
      {&outlet, "modifierGroups", json::value_t::array},
      {&outlet, "taxGroups", json::value_t::array},
      {&outlet, "channelPrices", json::value_t::array},
      {&outlet, "schedules", json::value_t::array},
      {&outlet, "offers", json::value_t::array},
      {&outlet, "zones", json::value_t::array},
      {&outlet, "tables", json::value_t::array},
      {&outlet, "buffetPackages", json::value_t::array},
      {&outlet, "stations", json::value_t::array},
      {&outlet, "printers", json::value_t::array},
      {&outlet, "creditAccounts", json::value_t::array},
      {&outlet, "customers", json::value_t::array},
  };
  for (const auto& m : members) {
    SCOPED_TRACE(m.name);
    // at() throws on a missing key, so absence ends the test here, with the name in the trace. A
    // wrong type, null included, is recorded and the loop goes on.
    ASSERT_TRUE(m.parent->contains(m.name));
    EXPECT_EQ(m.parent->at(m.name).type(), m.type);
  }
  const json& record = outlet.at("outlet");
  for (const char* key : {"outletName", "brandName", "timezone", "gstin", "settings", "receiptTemplate"}) {
    EXPECT_TRUE(record.contains(key)) << key;
  }
  EXPECT_EQ(record.at("timezone"), "Asia/Kolkata");
  EXPECT_EQ(record.at("settings").at("printMode"), "AGENT");
}

// GSTIN: state code, PAN, entity number, "Z", and a mod-36 check character.
bool isValidGstin(const std::string& gstin) {
  static const std::regex shape("[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z][1-9A-Z]Z[0-9A-Z]");
  // A full match fixes the length at 15 and the characters to digits and capitals. The rest relies
  // on both: index 14 exists, and find() gives a position from 0 to 35.
  if (!std::regex_match(gstin, shape)) return false;
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int sum = 0;
  // Weights alternate 1, 2 over the first 14 characters, and each product adds its two base-36
  // digits. In 27AAKCK4821M1Z the M is 22 * 2 = 44, which adds 1 + 8 = 9; the sum is 176, 176 % 36
  // is 32, and 36 - 32 makes 4 the check character.
  for (int i = 0; i < 14; ++i) {
    const int product = static_cast<int>(alphabet.find(gstin[i])) * (i % 2 == 0 ? 1 : 2);
    sum += product / 36 + product % 36;
  }
  // The outer % 36 is for a sum that divides evenly: 36 - 0 would point past the last letter,
  // where the check character has to be 0.
  return gstin[14] == alphabet[(36 - sum % 36) % 36];
}

TEST(SeedDocument, GstinIsWellFormed) {
  EXPECT_TRUE(isValidGstin(demoOutlet().at("outlet").at("gstin")));
  EXPECT_FALSE(isValidGstin("27AAKCK4821M1Z5"));  // the checker itself refuses a wrong check character
}

// Money travels as rupees with at most two decimals; a third would be lost
// (or refused) on the way into paise.
void expectWholePaise(const json& node, const std::string& path) {
  static const std::set<std::string> moneyKeys = {
      "basePrice",   "priceOverride",   "extraPrice",
      "price",       "packagingCharge", "defaultDeliveryCharge",
      "flat",        "minBill",         "maxDiscount",
      "budget",      "givenAmount",     "balance",
      "creditLimit", "walletBalance",   "adultPrice",
      "childPrice",  "seniorPrice",     "unlimitedDrinksAddonPrice"};
  for (const auto& [key, value] : node.items()) {
    const std::string here = path + "/" + key;
    // Objects and lists are walked whatever their key, so the money check applies to plain values
    // only. On a list the key is the index, which gives paths such as
    // /outlets/0/items/3/basePrice.
    if (value.is_structured()) {
      expectWholePaise(value, here);
    } else if (moneyKeys.count(key) && !value.is_null()) {
      ASSERT_TRUE(value.is_number()) << here;
      const double paise = value.get<double>() * 100;
      // The tolerance absorbs binary rounding: 19.99 * 100 comes out as 1998.9999999999998 and
      // passes, whereas 12.341 gives 1234.1, a tenth away from a whole number, and fails.
      EXPECT_NEAR(paise, std::round(paise), 1e-6) << here;
      EXPECT_GE(paise, 0) << here;
    }
  }
}

TEST(SeedDocument, MoneyIsInWholePaise) { expectWholePaise(demo(), ""); }

TEST(SeedStaff, PinsAreDistinctFourDigitTextsAndOnlyTheManagerHasACard) {
  std::set<std::string> pins;
  for (const auto& person : demo().at("staff")) {
    SCOPED_TRACE(person.at("name").get<std::string>());
    const auto& pin = person.at("pin");
    ASSERT_TRUE(pin.is_string());
    EXPECT_TRUE(std::regex_match(pin.get<std::string>(), std::regex("[0-9]{4}")));
    EXPECT_TRUE(pins.insert(pin).second) << "PIN used twice";
    // Comparing the two answers checks both directions: a manager without a card fails, and so
    // does anyone else with one. cardId must be present even when null, since at() throws on a
    // missing key.
    EXPECT_EQ(!person.at("cardId").is_null(), person.at("roleId") == "role-manager");
  }
  EXPECT_EQ(pins, (std::set<std::string>{"1111", "2222", "3333", "4444"}));
}

// Goes from PIN to person to role and returns a reference into the demo document. Throws when
// nobody has the PIN, and also when that person's roleId matches no role.
const json& roleOfPin(const std::string& pin) {
  for (const auto& person : demo().at("staff")) {
    if (person.at("pin") != pin) continue;
    for (const auto& role : demo().at("roles")) {
      if (role.at("id") == person.at("roleId")) return role;
    }
  }
  throw std::out_of_range("no role for PIN " + pin);
}

bool grants(const json& role, const std::string& permission) {
  const auto& codes = role.at("permissions");
  return std::find(codes.begin(), codes.end(), permission) != codes.end();
}

// Refusals are listed beside grants, so a role that gains one of the refused permissions fails
// just as one that loses a needed permission does.
TEST(SeedStaff, RolesGrantWhatEachDemoPersonNeeds) {
  struct Case {
    const char* pin;
    const char* role;
    const char* permission;
    bool granted;
  } cases[] = {
      {"1111", "Owner", "CAN_MANAGE_SETTINGS", true},       {"1111", "Owner", "CAN_VOID_BILL", true},
      {"2222", "Manager", "CAN_APPROVE_EXCEPTIONS", true},  {"2222", "Manager", "CAN_VOID_BILL", true},
      {"3333", "Cashier", "CAN_SETTLE_BILL", true},         {"3333", "Cashier", "CAN_VOID_BILL", false},
      {"3333", "Cashier", "CAN_APPROVE_EXCEPTIONS", false}, {"4444", "Captain", "CAN_SETTLE_BILL", false},
      {"4444", "Captain", "CAN_VOID_BILL", false},          {"4444", "Captain", "CAN_CANCEL_KOT", false},
      {"4444", "Captain", "CAN_TRANSFER_TABLE", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.role) + " " + c.permission);
    const json& role = roleOfPin(c.pin);
    EXPECT_EQ(role.at("name"), c.role);
    EXPECT_EQ(grants(role, c.permission), c.granted);
  }
}

TEST(SeedStaff, EveryPermissionIsAKnownCodeAndDiscountLimitsFallWithTheRole) {
  const std::set<std::string> known = {
      "CAN_SETTLE_BILL",          "CAN_TRANSFER_TABLE", "CAN_ISSUE_NC_KOT",      "CAN_REPRINT_BILL",
      "CAN_CANCEL_KOT",           "CAN_VOID_BILL",      "CAN_EDIT_PRINTED_BILL", "CAN_OPEN_CASH_DRAWER",
      "CAN_MANAGE_SHIFT",         "CAN_RECORD_EXPENSE", "CAN_RUN_NIGHT_AUDIT",   "CAN_APPROVE_EXCEPTIONS",
      "CAN_ACCEPT_ONLINE_ORDERS", "CAN_MANAGE_DEVICES", "CAN_MANAGE_SETTINGS",   "CAN_POST_TO_ROOM"};
  for (const auto& role : demo().at("roles")) {
    for (const auto& code : role.at("permissions")) EXPECT_TRUE(known.count(code)) << code;
  }
  // Each code was looked up in the known set above, so an Owner list of sixteen different known
  // codes is the complete set. A code added to the set must be given to the Owner as well.
  EXPECT_EQ(roleOfPin("1111").at("permissions").size(), known.size());
  const double limits[] = {roleOfPin("1111").at("maxDiscountPct"), roleOfPin("2222").at("maxDiscountPct"),
                           roleOfPin("3333").at("maxDiscountPct"), roleOfPin("4444").at("maxDiscountPct")};
  // Read backwards, from Captain to Owner, the limits must not drop; equal neighbours pass. Limits
  // of 100, 20, 10 and 0 would be read as 0, 10, 20, 100 and accepted.
  EXPECT_TRUE(std::is_sorted(std::rbegin(limits), std::rend(limits)));
}

}  // namespace
}  // namespace pantrova::cloud::seed
