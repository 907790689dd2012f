/*
 * Checks what putOrder does with a device's order: refuse it with a status and message, or store a
 * cleaned copy, set its version and return it. The refusals cover a body that is no object, an
 * open order on the same table, a version that differs from the stored one and a full hub; where
 * seq is compared, a refusal logs no change. The other tests trace how members are typed,
 * defaulted and cut. Each test starts with an empty store, but the cases of one table share it, so
 * their ids and order matter.
 */
#include <string>

#include "store_fixture.h"

namespace pantrova::hub::testing {
namespace {

using OrderPutTest = StoreTest;

TEST_F(OrderPutTest, RefusesABodyThatIsNoObject) {
  const struct {
    const char* name;
    Json body;
  } cases[] = {{"array", Json::array({1})}, {"string", "order"}, {"empty body", Json()}, {"number", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HubReply reply = store.putOrder("order-0001", c.body);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().status, 400);
    EXPECT_EQ(reply.error().message, "An order is needed");
    EXPECT_FALSE(reply.error().current.has_value());
  }
  EXPECT_EQ(store.seq(), 0u);
}

TEST_F(OrderPutTest, NewOrderForATableWithAnOpenOrder) {
  const Json first = put("order-0001", {{"tableId", "T1"}, {"tableCode", "1"}});
  // A billed order no longer holds its table, which the T2 case below relies on.
  put("order-0002", {{"tableId", "T2"}, {"status", "BILLED"}});
  const struct {
    const char* name;
    Json body;
    bool refused;
  } cases[] = {
      {"second tablet, same table", {{"tableId", "T1"}}, true},
      {"source TABLET said outright", {{"tableId", "T1"}, {"source", "TABLET"}}, true},
      {"the counter may open another", {{"tableId", "T1"}, {"source", "COUNTER"}}, false},
      {"source in lower case is no counter", {{"tableId", "T1"}, {"source", "counter"}}, true},
      {"the table's order is billed", {{"tableId", "T2"}}, false},
      {"another table", {{"tableId", "T3"}}, false},
      {"empty table id", {{"tableId", ""}}, false},
      {"table id not a string", {{"tableId", 1}}, false},
  };
  // Each case takes a fresh id, order-0010 to order-0017. The counter's order-0012 stays open on
  // T1, yet the next refusal still names order-0001, as it comes first by id.
  int n = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t seqBefore = store.seq();
    const HubReply reply = store.putOrder("order-00" + std::to_string(n++), c.body);
    EXPECT_EQ(!reply.ok(), c.refused);
    if (!reply.ok()) {
      EXPECT_EQ(reply.error().status, 409);
      EXPECT_EQ(reply.error().message, "This table already has an order; the items join it");
      EXPECT_EQ(reply.error().current, first);
      EXPECT_EQ(store.seq(), seqBefore);
    }
  }
  // An order the hub already holds is never checked against its table.
  EXPECT_EQ(put("order-0002", {{"tableId", "T1"}, {"version", 1}})["version"], 2);
}

TEST_F(OrderPutTest, TableConflictNamesTheFirstOpenOrderInIdOrder) {
  put("order-0009", {{"tableId", "T1"}, {"source", "COUNTER"}});
  // Put second but first by id, so the refusal must name it. Both come from the counter, which may
  // open several orders on one table; the put below has no source, counts as TABLET and is
  // refused.
  const Json first = put("order-0003", {{"tableId", "T1"}, {"source", "COUNTER"}});
  const HubReply reply = store.putOrder("order-0100", {{"tableId", "T1"}});
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().current, first);
}

TEST_F(OrderPutTest, VersionMustMatchTheStoredOne) {
  put("order-0001", Json::object());
  put("order-0001", {{"version", 1}});
  ASSERT_EQ(put("order-0001", {{"version", 2}})["version"], 3);
  // The number must match in form as well as in value: 3.0 and "3" are refused although 3 is
  // stored.
  const struct {
    const char* name;
    Json version;  // null: no version member
    bool stored;
  } cases[] = {
      {"no version", nullptr, false},
      {"older version", 2, false},
      {"newer version", 4, false},
      {"fraction form", 3.0, false},
      {"as text", "3", false},
      {"negative", -3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json body = {{"note", "again"}};
    // A null marks a case that leaves the member out, not one that sends null.
    if (!c.version.is_null()) body["version"] = c.version;
    const HubReply reply = store.putOrder("order-0001", body);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().status, 409);
    EXPECT_EQ(reply.error().message, "Someone changed this order; load it again");
    ASSERT_TRUE(reply.error().current.has_value());
    // The refusal hands back the stored order, and with it the version the next put has to send.
    EXPECT_EQ((*reply.error().current)["version"], 3);
  }
  // None of the refusals above moved the stored version, so 3 still fits.
  EXPECT_EQ(put("order-0001", {{"version", 3}})["version"], 4);
  // A new order starts at 1 whatever version the device sends.
  EXPECT_EQ(put("order-0002", {{"version", 7}})["version"], 1);
}

TEST_F(OrderPutTest, RefusesTheOrderBeyondTheLimitButUpdatesHeldOnes) {
  // Ids order-10000 to order-11999 fill the 2000 places. The next new id is refused, while
  // order-10000 already has its place and can still be updated.
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(store.putOrder("order-" + std::to_string(10000 + i), Json::object()).ok());
  const std::uint64_t seqBefore = store.seq();
  const HubReply reply = store.putOrder("order-new-one", Json::object());
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().status, 507);
  EXPECT_EQ(reply.error().message, "Too many open orders on the hub");
  EXPECT_EQ(store.seq(), seqBefore);
  EXPECT_TRUE(store.putOrder("order-10000", {{"version", 1}}).ok());
}

TEST_F(OrderPutTest, BuildsTheOrderFromItsListedMembersOnly) {
  // Known members are picked out and the others are lost, as secret is. The device's updatedAt
  // gives way to the hub's clock, and members that were not sent still appear, with null or their
  // own default.
  const Json order = put("order-0001", {{"tableId", "T1"},
                                        {"status", "CLOSED"},
                                        {"pax", 4},
                                        {"total", 512.5},
                                        {"beforeCut", true},
                                        {"secret", "dropped"},
                                        {"updatedAt", "from the device"}});
  const Json expected = {
      {"id", "order-0001"},  {"version", 1},         {"orderType", "DINE_IN"}, {"source", "TABLET"},
      {"status", "CLOSED"},  {"tableId", "T1"},      {"tableCode", nullptr},   {"captainId", nullptr},
      {"captainName", nullptr}, {"billNumber", nullptr}, {"note", nullptr},     {"customerName", nullptr},
      {"billAskedAt", nullptr}, {"editedAt", nullptr},   {"updatedBy", nullptr}, {"pax", 4},
      {"total", 512.5},      {"beforeCut", true},    {"lines", Json::array()}, {"kots", Json::array()},
      {"updatedAt", kTestNow}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(snapshot()["orders"][0], expected);
}

TEST_F(OrderPutTest, CleansMembersToTheirTypes) {
  // A member of the wrong type is replaced by its default, not converted: pax "4" becomes null and
  // beforeCut "true" becomes false. Status is matched in exact case, so "billed" leaves the order
  // OPEN.
  const struct {
    const char* name;
    Json body;
    const char* member;
    Json stored;
  } cases[] = {
      {"status other than BILLED or CLOSED", {{"status", "billed"}}, "status", "OPEN"},
      {"status not text", {{"status", 3}}, "status", "OPEN"},
      {"orderType not text", {{"orderType", 7}}, "orderType", "DINE_IN"},
      {"source not text", {{"source", false}}, "source", "TABLET"},
      {"text member given a number", {{"captainName", 42}}, "captainName", nullptr},
      {"pax as text", {{"pax", "4"}}, "pax", nullptr},
      {"negative total kept", {{"total", -1.25}}, "total", -1.25},
      {"beforeCut as text", {{"beforeCut", "true"}}, "beforeCut", false},
      {"lines not an array", {{"lines", {{"a", 1}}}}, "lines", Json::array()},
      {"note of 500 kept whole", {{"note", std::string(500, 'n')}}, "note", std::string(500, 'n')},
      {"note of 501 cut", {{"note", std::string(501, 'n')}}, "note", std::string(500, 'n')},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new id for each case, so that no version has to be sent.
    EXPECT_EQ(put("order-c" + std::to_string(1000 + n++), c.body)[c.member], c.stored);
  }
}

// n copies of a UTF-8 character
std::string repeat(const std::string& character, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += character;
  return out;
}

TEST_F(OrderPutTest, CutsLineTextsInCharactersNotBytes) {
  // A name may have 120 characters. U+092A takes 3 bytes in UTF-8, so the kept text is 360 bytes
  // long; a cut at 120 bytes would leave 40 characters. In the mixed case 119 letters and the
  // two-byte U+00E9 make 120, and the four-byte emoji after them is dropped whole.
  const struct {
    const char* name;
    Json line;
    const char* member;
    Json stored;
  } cases[] = {
      {"note of 200 kept whole", {{"note", std::string(200, 'x')}}, "note", std::string(200, 'x')},
      {"name of 150 cut to 120", {{"name", std::string(150, 'a')}}, "name", std::string(120, 'a')},
      {"Devanagari name of 150", {{"name", repeat("\u092A", 150)}}, "name", repeat("\u092A", 120)},
      {"emoji name of 121", {{"name", repeat("\U0001F35B", 121)}}, "name", repeat("\U0001F35B", 120)},
      {"mixed widths at the cut", {{"name", std::string(119, 'a') + "\u00E9\U0001F35Bz"}}, "name",
       std::string(119, 'a') + "\u00E9"},
      {"regional name of 120 kept", {{"regionalName", repeat("\u0BA4", 120)}}, "regionalName", repeat("\u0BA4", 120)},
      {"no name", Json::object(), "name", "?"},
      {"quantity as text", {{"quantity", "2"}}, "quantity", 1},
      {"fractional quantity", {{"quantity", 0.5}}, "quantity", 0.5},
      {"cancelled as 1", {{"cancelled", 1}}, "cancelled", false},
      {"kotId of 61", {{"kotId", std::string(61, 'k')}}, "kotId", std::string(60, 'k')},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json order = put("order-line-" + std::to_string(n++), {{"lines", Json::array({c.line})}});
    EXPECT_EQ(order["lines"][0][c.member], c.stored);
  }
}

TEST_F(OrderPutTest, KeepsTheFirstElementsOfLongLists) {
  Json lines = Json::array();
  for (int i = 0; i < 350; ++i) lines.push_back({{"id", "line-" + std::to_string(i)}});
  Json kots = Json::array();
  for (int j = 0; j < 120; ++j) kots.push_back({{"id", "kot-" + std::to_string(j)}, {"number", "K"}});
  Json modifierIds = Json::array();
  // Every third element, from m = 0, is a number. The first 30 elements hold 10 numbers (0, 3, ...
  // 27) and 20 strings. The limit applies before the numbers are dropped; the other way round, all
  // 26 strings among the 40 would be kept.
  for (int m = 0; m < 40; ++m) modifierIds.push_back(m % 3 == 0 ? Json(m) : Json(std::string(70, 'a' + m % 26)));
  lines[0]["modifierIds"] = modifierIds;

  const Json order = put("order-0001", {{"lines", lines}, {"kots", kots}});
  ASSERT_EQ(order["lines"].size(), 300u);
  EXPECT_EQ(order["lines"][299]["id"], "line-299");
  ASSERT_EQ(order["kots"].size(), 100u);
  EXPECT_EQ(order["kots"][99]["id"], "kot-99");
  // Of the first 30 elements, the 20 strings, each cut to 60.
  const Json& kept = order["lines"][0]["modifierIds"];
  ASSERT_EQ(kept.size(), 20u);
  // The first string kept is m = 1, made of 'b'; the last is m = 29, made of 'd', since 29 % 26 =
  // 3.
  EXPECT_EQ(kept[0], std::string(60, 'b'));
  EXPECT_EQ(kept[19], std::string(60, 'a' + 29 % 26));
  EXPECT_EQ(order["lines"][1]["modifierIds"], Json::array());
}

TEST_F(OrderPutTest, FillsDefaultsForLinesAndKotsWithoutThem) {
  clock.setWall(1'700'000'000'999);
  // The element that is no object is not skipped but filled like an empty line, so the elements
  // after it keep their positions.
  const Json order = put("order-0001", {{"lines", Json::array({"not an object", Json::object()})},
                                        {"kots", Json::array({Json::object()})}});
  // A made-up id is "hub-", the hub's wall time in ms and the position in the list. Lines and KOTs
  // count positions separately, so a line and a KOT can carry the same id, as here.
  const Json defaultLine = {
      {"id", "hub-1700000000999-0"}, {"menuItemId", nullptr}, {"variantId", nullptr}, {"name", "?"},
      {"regionalName", nullptr},     {"quantity", 1},          {"modifierIds", Json::array()},
      {"modifiers", nullptr},        {"note", nullptr},        {"stationId", nullptr}, {"course", nullptr},
      {"kotId", nullptr},            {"cancelled", false},     {"cancelReason", nullptr},
      {"cancelledBy", nullptr},      {"beforeCut", false}};
  EXPECT_EQ(order["lines"][0], defaultLine);
  EXPECT_EQ(order["lines"][1]["id"], "hub-1700000000999-1");
  const Json kot = {{"id", "hub-1700000000999-0"},
                    {"number", "H-1"},
                    {"createdAt", "2023-11-14T22:13:20.999Z"},
                    {"printedAt", nullptr}};
  EXPECT_EQ(order["kots"][0], kot);
}

TEST(HubClockText, WritesUtcWithMilliseconds) {
  // 2000 is a leap year because it divides by 400. For -1 the seconds must round down to -1 with
  // 999 ms left over; plain C++ division would give 0 seconds and -1 ms.
  const struct {
    std::int64_t ms;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {1'700'000'000'123, "2023-11-14T22:13:20.123Z"},
      {951'782'400'007, "2000-02-29T00:00:00.007Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatUtcMillis(c.ms), c.text);
  }
}

}  // namespace
}  // namespace pantrova::hub::testing
