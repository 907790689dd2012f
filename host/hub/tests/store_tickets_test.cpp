/*
 * Follows KOTs through the store: a put numbers the KOTs that lack a number and cuts one ticket
 * per KOT and station for KOTs that are new to the order. Later puts of that order amend its open
 * tickets and leave served ones alone, while setTicketStatus and reset change or remove tickets
 * without a put. The checks read state through snapshot and the log through the change page, where
 * an order's change comes before those of its tickets. Versions in the bodies count the puts of
 * that order, as ticket changes leave it untouched.
 */
#include <string>
#include <vector>

#include "store_fixture.h"

namespace pantrova::hub::testing {
namespace {

// Without a station the line goes to the KOT's main ticket.
Json line(const std::string& id, const std::string& kotId, Json station = nullptr) {
  return {{"id", id}, {"name", "Dish " + id}, {"kotId", kotId}, {"stationId", station}, {"quantity", 2}};
}

// A null number leaves the numbering to the hub, which gives a new KOT "H-" and the next count.
Json kot(const std::string& id, Json number = nullptr) { return {{"id", id}, {"number", number}}; }

class TicketTest : public StoreTest {
 protected:
  // The kinds of the changes after `after`, oldest first.
  std::vector<std::string> kindsAfter(std::uint64_t after) {
    std::vector<std::string> kinds;
    // page asks with no wait, so it answers at once with the changes made so far. The text from
    // to_string lives until the call is over, which is as long as c_str is needed.
    const Json changes = page(std::to_string(after).c_str())["changes"];
    for (const Json& change : changes) kinds.push_back(change["kind"]);
    return kinds;
  }
  std::string setTicketStatusOk(const std::string& id, const char* status) {
    // okBody records a test failure if the store refuses.
    return okBody(store.setTicketStatus(id, {{"status", status}}))["status"];
  }
  std::vector<std::string> ticketIds() {
    std::vector<std::string> ids;
    // Kept in a variable because a range-for over part of a temporary may read it after it is
    // gone.
    const Json state = snapshot();
    for (const Json& t : state["tickets"]) ids.push_back(t["id"]);
    return ids;
  }
};

TEST_F(TicketTest, NumbersKotsThatHaveNoNumber) {
  const Json a = put("order-000a", {{"kots", Json::array({kot("kot-a1"), kot("kot-a2", ""), kot("kot-a3", "K-7")})}});
  EXPECT_EQ(a["kots"][0]["number"], "H-1");
  EXPECT_EQ(a["kots"][1]["number"], "H-2");
  EXPECT_EQ(a["kots"][2]["number"], "K-7");  // the device's own number uses no hub number
  // The count runs across orders: order-000a used 1 and 2, so this KOT gets 3.
  const Json b = put("order-000b", {{"kots", Json::array({kot("kot-b1")})}});
  EXPECT_EQ(b["kots"][0]["number"], "H-3");

  // Sent again with other numbers, known KOTs keep theirs; a new one draws the next.
  const Json again =
      put("order-000a", {{"version", 1}, {"kots", Json::array({kot("kot-a1", "X-1"), kot("kot-a3"), kot("kot-a4")})}});
  EXPECT_EQ(again["kots"][0]["number"], "H-1");
  EXPECT_EQ(again["kots"][1]["number"], "K-7");
  EXPECT_EQ(again["kots"][2]["number"], "H-4");
}

TEST_F(TicketTest, RefusedPutsDrawNoNumber) {
  put("order-000a", {{"tableId", "T1"}});
  // This put meets the open order on T1, and the next one lacks the version of a held order. Had
  // either drawn a number, kot-c1 would get H-2 or higher.
  ASSERT_FALSE(store.putOrder("order-000b", {{"tableId", "T1"}, {"kots", Json::array({kot("kot-b1")})}}).ok());
  ASSERT_FALSE(store.putOrder("order-000a", {{"kots", Json::array({kot("kot-a1")})}}).ok());
  EXPECT_EQ(put("order-000c", {{"kots", Json::array({kot("kot-c1")})}})["kots"][0]["number"], "H-1");
}

TEST_F(TicketTest, CutsOneTicketPerKotAndStation) {
  put("order-0001", {{"tableCode", "12"},
                     {"captainName", "Ravi"},
                     {"orderType", "DINE_IN"},
                     {"kots", Json::array({kot("kot-1"), kot("kot-2")})},
                     {"lines",
                      {line("l1", "kot-1", "grill"), line("l2", "kot-1", "bar"), line("l3", "kot-1", "grill"),
                       line("l4", "kot-2"), line("l5", "kot-2", ""), line("l6", "no-such-kot", "bar")}}});
  // Six lines make three tickets: l1 and l3 share the grill, l2 is alone at the bar, l4 and l5
  // fall to main, and l6 names a KOT the order lacks and gets none. The snapshot sorts by id, so
  // bar precedes grill here although the log has them the other way round.
  EXPECT_EQ(ticketIds(), (std::vector<std::string>{"kot-1_bar", "kot-1_grill", "kot-2_main"}));
  EXPECT_EQ(kindsAfter(0), (std::vector<std::string>{"order", "ticket", "ticket", "ticket"}));

  const Json grill = ticket("kot-1_grill");
  const Json expected = {
      {"id", "kot-1_grill"}, {"orderId", "order-0001"}, {"kotId", "kot-1"},    {"kotNumber", "H-1"},
      {"stationId", "grill"}, {"orderType", "DINE_IN"},  {"tableCode", "12"},   {"captainName", "Ravi"},
      {"status", "NEW"},     {"createdAt", kTestNow},     {"updatedAt", kTestNow},
      {"items",
       {{{"lineId", "l1"}, {"name", "Dish l1"}, {"regionalName", nullptr}, {"quantity", 2}, {"modifiers", nullptr},
         {"note", nullptr}, {"course", nullptr}},
        {{"lineId", "l3"}, {"name", "Dish l3"}, {"regionalName", nullptr}, {"quantity", 2}, {"modifiers", nullptr},
         {"note", nullptr}, {"course", nullptr}}}}};
  EXPECT_EQ(grill, expected);
  // Lines without a station, and with an empty one, share the main ticket.
  const Json main = ticket("kot-2_main");
  // The id says main, but the station stays null, even with the empty text of l5 in the group.
  EXPECT_EQ(main["stationId"], nullptr);
  EXPECT_EQ(main["items"].size(), 2u);
  // The grill ticket was cut before the bar one: groups follow their first line.
  EXPECT_EQ(page("0")["changes"][1]["data"]["id"], "kot-1_grill");
}

TEST_F(TicketTest, CutsTicketsOnlyForNewKotsAndSkipsCancelledLines) {
  put("order-0001", {{"kots", Json::array({kot("kot-1")})}, {"lines", Json::array({line("l1", "kot-1", "grill")})}});
  ASSERT_EQ(setTicketStatusOk("kot-1_grill", "COOKING"), "COOKING");
  // Taken after the status change, so that kindsAfter lists the second put's changes alone.
  const std::uint64_t before = store.seq();
  Json cancelled = line("l3", "kot-2", "bar");
  cancelled["cancelled"] = true;
  put("order-0001", {{"version", 1},
                     {"kots", Json::array({kot("kot-1"), kot("kot-2")})},
                     {"lines", Json::array({line("l1", "kot-1", "grill"), line("l2", "kot-2", "grill"), cancelled})}});
  // kot-1 is not cut again (its ticket keeps cooking); kot-2 has no bar ticket.
  EXPECT_EQ(kindsAfter(before), (std::vector<std::string>{"order", "ticket"}));
  EXPECT_EQ(ticketIds(), (std::vector<std::string>{"kot-1_grill", "kot-2_grill"}));
  EXPECT_EQ(ticket("kot-1_grill")["status"], "COOKING");
}

TEST_F(TicketTest, FollowsCancelledLines) {
  put("order-0001", {{"kots", Json::array({kot("kot-1"), kot("kot-2")})},
                     {"lines", Json::array({line("l1", "kot-1"), line("l2", "kot-1"), line("l3", "kot-2")})}});
  // Changing a ticket leaves the order's version at 1, which the next put sends.
  setTicketStatusOk("kot-2_main", "SERVED");

  Json l2 = line("l2", "kot-1");
  l2["cancelled"] = true;
  Json l3 = line("l3", "kot-2");
  l3["cancelled"] = true;
  std::uint64_t before = store.seq();
  put("order-0001", {{"version", 1}, {"kots", Json::array({kot("kot-1"), kot("kot-2")})}, {"lines", Json::array({line("l1", "kot-1"), l2, l3})}});
  // The served ticket is left alone; the other loses its cancelled item.
  EXPECT_EQ(kindsAfter(before), (std::vector<std::string>{"order", "ticket"}));
  Json open = ticket("kot-1_main");
  ASSERT_EQ(open["items"].size(), 1u);
  EXPECT_EQ(open["items"][0]["lineId"], "l1");
  EXPECT_EQ(open["status"], "NEW");
  // l3 is cancelled in the order, yet the served ticket still lists it.
  EXPECT_EQ(ticket("kot-2_main")["items"].size(), 1u);

  Json l1 = line("l1", "kot-1");
  l1["cancelled"] = true;
  // Moves the clock on by about a minute, so the ticket's new updatedAt can be told from its
  // creation time.
  clock.setWall(1'700'000'060'000);
  put("order-0001", {{"version", 2}, {"kots", Json::array({kot("kot-1"), kot("kot-2")})}, {"lines", Json::array({l1, l2, l3})}});
  open = ticket("kot-1_main");
  // With its last item cancelled the ticket becomes SERVED by itself; no status was set for it.
  EXPECT_EQ(open["items"], Json::array());
  EXPECT_EQ(open["status"], "SERVED");
  EXPECT_EQ(open["updatedAt"], "2023-11-14T22:14:20.000Z");

  // Once served, sending the same cancellations changes nothing more.
  before = store.seq();
  put("order-0001", {{"version", 3}, {"kots", Json::array({kot("kot-1"), kot("kot-2")})}, {"lines", Json::array({l1, l2, l3})}});
  EXPECT_EQ(kindsAfter(before), (std::vector<std::string>{"order"}));
}

TEST_F(TicketTest, MovingTheOrderMovesItsOpenTickets) {
  put("order-0001", {{"tableCode", "4"},
                     {"kots", Json::array({kot("kot-1")})},
                     {"lines", Json::array({line("l1", "kot-1", "grill"), line("l2", "kot-1", "bar"), line("l3", "kot-1", "tandoor")})}});
  put("order-0002", {{"tableCode", "9"}, {"kots", Json::array({kot("kot-9")})}, {"lines", Json::array({line("l9", "kot-9")})}});
  // Served before the move, so this ticket keeps table 4 while the other two go to 7.
  setTicketStatusOk("kot-1_bar", "SERVED");
  const std::uint64_t before = store.seq();
  put("order-0001", {{"version", 1}, {"tableCode", "7"}, {"kots", Json::array({kot("kot-1")})},
                     {"lines", Json::array({line("l1", "kot-1", "grill"), line("l2", "kot-1", "bar"), line("l3", "kot-1", "tandoor")})}});
  // One change for the order and one for each open ticket, grill and tandoor; the ticket of
  // order-0002 is not touched.
  EXPECT_EQ(kindsAfter(before), (std::vector<std::string>{"order", "ticket", "ticket"}));
  EXPECT_EQ(ticket("kot-1_grill")["tableCode"], "7");
  EXPECT_EQ(ticket("kot-1_tandoor")["tableCode"], "7");
  EXPECT_EQ(ticket("kot-1_bar")["tableCode"], "4");
  EXPECT_EQ(ticket("kot-9_main")["tableCode"], "9");

  // Dropping the table code altogether is a move as well.
  put("order-0001", {{"version", 2}, {"kots", Json::array({kot("kot-1")})}});
  EXPECT_EQ(ticket("kot-1_grill")["tableCode"], nullptr);
}

TEST_F(TicketTest, SetsTicketStatus) {
  put("order-0001", {{"kots", Json::array({kot("kot-1")})}, {"lines", Json::array({line("l1", "kot-1")})}});
  const Json orderBefore = snapshot()["orders"][0];
  // The status is checked before the ticket is looked up, which is why a bad status on an unknown
  // ticket gives 400 and not 404. Statuses have no fixed sequence: NEW may follow READY, and
  // COOKING may follow SERVED. The cases run on one store, in this order.
  const struct {
    const char* name;
    const char* ticketId;
    Json body;
    int status;  // 200 or the refusal
    const char* message;
  } cases[] = {
      {"served in lower case", "kot-1_main", {{"status", "served"}}, 400, "Unknown status"},
      {"status not text", "kot-1_main", {{"status", 3}}, 400, "Unknown status"},
      {"no status", "kot-1_main", Json::object(), 400, "Unknown status"},
      {"body no object", "kot-1_main", "READY", 400, "Unknown status"},
      {"bad status on an unknown ticket", "kot-9_main", {{"status", "?"}}, 400, "Unknown status"},
      {"unknown ticket", "kot-9_main", {{"status", "READY"}}, 404, "Ticket not found"},
      {"ready", "kot-1_main", {{"status", "READY"}}, 200, ""},
      {"back to new", "kot-1_main", {{"status", "NEW"}}, 200, ""},
      {"served", "kot-1_main", {{"status", "SERVED"}}, 200, ""},
      {"cooking after served", "kot-1_main", {{"status", "COOKING"}}, 200, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = store.seq();
    // One second on for each case, so updatedAt must come from this very call.
    clock.setWall(clock.wallMs() + 1000);
    const HubReply reply = store.setTicketStatus(c.ticketId, c.body);
    if (c.status != 200) {
      ASSERT_FALSE(reply.ok());
      EXPECT_EQ(reply.error().status, c.status);
      EXPECT_EQ(reply.error().message, c.message);
      EXPECT_EQ(store.seq(), before);
      continue;
    }
    const Json updated = okBody(reply);
    EXPECT_EQ(updated["status"], c.body["status"]);
    EXPECT_EQ(updated["updatedAt"], formatUtcMillis(clock.wallMs()));
    EXPECT_EQ(updated, ticket(c.ticketId));
    const Json changes = page(std::to_string(before).c_str())["changes"];
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0]["kind"], "ticket");
    EXPECT_EQ(changes[0]["data"], updated);
  }
  // Not even the version or updatedAt of the order moves when its ticket does.
  EXPECT_EQ(snapshot()["orders"][0], orderBefore);
}

TEST_F(TicketTest, ResetDropsNamedOrdersWithTheirTickets) {
  // Seq stands at 6 after these puts: 3 for order-0001 with two tickets, 2 for order-0002 with
  // one, 1 for order-0003. The page after 6 at the end therefore starts with the first drop.
  put("order-0001", {{"kots", Json::array({kot("kot-1")})}, {"lines", Json::array({line("l1", "kot-1", "grill"), line("l2", "kot-1")})}});
  put("order-0002", {{"kots", Json::array({kot("kot-2")})}, {"lines", Json::array({line("l3", "kot-2")})}});
  put("order-0003", Json::object());
  // The cases share one store; the first three drop nothing, so the last still finds the three
  // orders. There 5 and null are skipped and the repeated id counts once, which makes 2.
  const struct {
    const char* name;
    Json body;
    int dropped;
    std::vector<std::string> orders;   // left afterwards
    std::vector<std::string> tickets;  // left afterwards
  } cases[] = {
      {"ids the hub does not hold", {{"orderIds", {"order-9999", "x"}}}, 0,
       {"order-0001", "order-0002", "order-0003"}, {"kot-1_grill", "kot-1_main", "kot-2_main"}},
      {"no array", {{"orderIds", "order-0001"}}, 0, {"order-0001", "order-0002", "order-0003"},
       {"kot-1_grill", "kot-1_main", "kot-2_main"}},
      {"body no object", Json::array({"order-0001"}), 0, {"order-0001", "order-0002", "order-0003"},
       {"kot-1_grill", "kot-1_main", "kot-2_main"}},
      {"mixed elements, one named twice", {{"orderIds", {5, "order-0001", nullptr, "order-0001", "order-0003"}}}, 2,
       {"order-0002"}, {"kot-2_main"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = store.seq();
    EXPECT_EQ(okBody(store.reset(c.body)), (Json{{"dropped", c.dropped}}));
    // One change for each dropped order and none for its tickets, so a follower has to remove
    // those along with the order.
    EXPECT_EQ(store.seq(), before + c.dropped);
    std::vector<std::string> orders;
    const Json state = snapshot();
    for (const Json& o : state["orders"]) orders.push_back(o["id"]);
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(ticketIds(), c.tickets);
  }
  const Json changes = page("6")["changes"];
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0]["kind"], "drop");
  EXPECT_EQ(changes[0]["data"], (Json{{"orderId", "order-0001"}}));
  EXPECT_EQ(changes[1]["data"], (Json{{"orderId", "order-0003"}}));
}

TEST_F(TicketTest, ResetTakesTheFirst2000StringIds) {
  Json ids = Json::array({1, 2, 3});  // skipped, and not counted toward the limit
  for (int i = 0; i < 2000; ++i) ids.push_back("order-" + std::to_string(100000 + i));
  // The 2001st string. The 1999 ids the hub does not hold use up the limit as well, so this one is
  // not reached although a single order is dropped.
  ids.push_back("order-last");
  put("order-100000", Json::object());
  put("order-last", Json::object());
  EXPECT_EQ(okBody(store.reset({{"orderIds", ids}})), (Json{{"dropped", 1}}));
  // order-100000 sorts before order-last, so finding order-last in first place shows that the
  // other is gone.
  EXPECT_EQ(snapshot()["orders"][0]["id"], "order-last");
}

}  // namespace
}  // namespace pantrova::hub::testing
